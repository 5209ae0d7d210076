/*
 * Draws one of two retained scenes under a full-screen quad of a single colour, whose opacity
 * rises to its peak halfway through and falls again. Updates add up the elapsed time, and reaching
 * the duration makes the outgoing scene exit and hands the incoming one to the director. The
 * outgoing scene has to be set before the fade enters, because entering is when that scene is told
 * that its exit has begun.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* fade = new TransitionFade();
    return autoreleaseIfInitialised(fade, fade->initWithDuration(duration, scene, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!scene || !Scene::init()) return false;
    m_duration = std::max(0.0f, duration);
    m_color = color;
    scene->retain();
    m_inScene = scene;
    return true;
}

TransitionFade::~TransitionFade() {
    if (m_inScene) m_inScene->release();
    if (m_outScene) m_outScene->release();
}

void TransitionFade::setOutScene(Scene* scene) {
    if (scene == m_outScene || scene == m_inScene) return;
    if (scene) scene->retain();
    if (m_outScene) m_outScene->release();
    m_outScene = scene;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (m_outScene) m_outScene->onExitTransitionDidStart();
    // The incoming scene may be running already, and must not be entered twice.
    if (!m_inScene->isRunning()) m_inScene->onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed >= m_duration) finish();
}

void TransitionFade::finish() {
    // The flag is set before the scene callbacks below, so a nested call returns here and onExit
    // leaves both scenes alone.
    if (m_finished) return;
    m_finished = true;
    m_elapsed = m_duration;
    unscheduleUpdate();
    if (m_outScene && m_outScene->isRunning()) {
        m_outScene->onExit();
        m_outScene->cleanup();
    }
    m_inScene->onEnterTransitionDidFinish();
    Director::getInstance()->replaceScene(m_inScene);
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (m_finished) return;
    // Torn down before the fade ended (the director went): both scenes leave.
    for (Scene* scene : {m_outScene, m_inScene}) {
        if (scene && scene->isRunning()) {
            scene->onExit();
            scene->cleanup();
        }
    }
}

void TransitionFade::visit(Renderer& renderer, const VisitState& parent) {
    // A zero duration counts as complete, which shows the new scene uncovered and avoids dividing
    // by zero.
    const float progress = m_duration > 0.0f ? std::clamp(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
    const bool firstHalf = progress < 0.5f;
    Scene* shown = firstHalf ? m_outScene : m_inScene;
    if (shown) shown->visit(renderer, parent);
    // Progress 0.25 and 0.75 both give a cover of 0.5, hence alpha 128; progress 0.5 gives full
    // cover, hiding the switch of scenes.
    const float cover = firstHalf ? progress * 2.0f : (1.0f - progress) * 2.0f;
    const auto alpha = static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f);
    if (alpha == 0) return;
    const Size size = renderer.getOutputSize();
    const Color4B color(m_color, alpha);
    const Vertex vertices[4] = {{{0, 0}, color, {}},
                                {{size.width, 0}, color, {}},
                                {{size.width, size.height}, color, {}},
                                {{0, size.height}, color, {}}};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, vertices, 4, indices, 6);
}

}  // namespace engine
