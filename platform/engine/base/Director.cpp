#include "engine/base/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace engine {
namespace {
// How often the texture cache lets go of pixels nothing read in the meantime.
constexpr unsigned kPixelReleaseFrames = 120;
// Deliberately never freed at exit: objects destroyed during static destruction (the framework
// globals) still unschedule themselves from it.
Director* g_instance = nullptr;
}  // namespace

Director* Director::getInstance() {
    if (!g_instance) g_instance = new Director();
    return g_instance;
}

Director* Director::getInstanceIfCreated() { return g_instance; }

void Director::destroyInstance() {
    // Nodes leaving the stage may still call back into the director, so it stays reachable
    // while the scenes go; whatever goes with the director itself no longer finds it.
    if (g_instance) g_instance->purge();
    Director* director = g_instance;
    g_instance = nullptr;
    delete director;
    // Catches objects that were autoreleased while the director itself was being destroyed.
    AutoreleasePool::getInstance().drain();
}

Director::Director()
    : m_clock(std::make_unique<FixedStepFrameClock>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()),
      m_textureCache(std::make_unique<TextureCache>(m_scheduler)) {
    // The callback captures this, which is sound because the scheduler is a member and goes with
    // the director.
    m_scheduler.schedule([this](float dt) { m_actionManager->update(dt); }, m_actionManager.get(), 0.0f, false,
                         "ActionManager");
}

Director::~Director() { purge(); }

// Runs twice in destroyInstance, directly and from the destructor; cleared pointers make the
// second pass skip the scenes.
void Director::purge() {
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    if (m_runningScene) {
        Scene* scene = m_runningScene;
        // Cleared before the callbacks, so code they run sees no running scene.
        m_runningScene = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    AutoreleasePool::getInstance().drain();
    if (m_textureCache) m_textureCache->waitForQuit();
}

void Director::setView(std::unique_ptr<View> view) {
    m_view = std::move(view);
    // A null view only detaches the old one; frame size and density keep their last values.
    if (!m_view) return;
    m_retina = m_view->isRetinaDisplay();
    setFrameSize(m_view->getFrameSize().width, m_view->getFrameSize().height);
}

void Director::setFrameClock(std::unique_ptr<FrameClock> clock) { m_clock = std::move(clock); }

void Director::startAnimation() {
    // Reset only on a real restart; a call while already animating leaves the frame timing alone.
    if (!m_animating) m_clock->reset();
    m_animating = true;
}

void Director::stopAnimation() { m_animating = false; }

void Director::drawScene() {
    if (!m_animating) return;
    const double delta = m_clock->nextFrameDelta();
    m_deltaTime = static_cast<float>(delta);
    m_totalTime += delta;
    m_scheduler.update(m_deltaTime);
    if (m_sceneStep) m_sceneStep(m_deltaTime);
    const bool sceneChanges = m_nextScene != nullptr;
    if (sceneChanges) setNextScene();
    render();
    AutoreleasePool::getInstance().drain();
    // Once the scene that went has let go of its pictures, they go too.
    if (sceneChanges) m_textureCache->removeTexturesLeftBehind();
    ++m_totalFrames;
    if (m_totalFrames % kPixelReleaseFrames == 0) m_textureCache->releaseUnreadPixels();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    // Retained before the pending scene is released, so passing the scene that is already pending
    // cannot free it.
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == m_runningScene) return;
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

void Director::applyNextScene() {
    if (m_nextScene) setNextScene();
}

void Director::setNextScene() {
    Scene* next = m_nextScene;  // the reference taken by replaceScene moves to m_runningScene
    // Cleared first, so a scene requested by the callbacks below is kept as a new request and not
    // overwritten.
    m_nextScene = nullptr;
    if (auto* fade = dynamic_cast<TransitionFade*>(m_runningScene); fade && fade->getInScene() != next) {
        // A new switch while a fade is under way: the fade ends at once (its incoming scene,
        // already entered, becomes the running scene) and the switch goes on from there.
        fade->finish();
        if (m_nextScene) setNextScene();
    }
    // Tested again because finish() may have changed the running scene; after that the switch is
    // an ordinary one and next gets its enter calls.
    const bool runningIsTransition = dynamic_cast<TransitionFade*>(m_runningScene) != nullptr;
    const bool nextIsTransition = dynamic_cast<TransitionFade*>(next) != nullptr;
    Scene* previous = m_runningScene;
    if (auto* fade = dynamic_cast<TransitionFade*>(next); fade && !runningIsTransition) fade->setOutScene(previous);
    // A fade that starts takes the outgoing scene off the stage itself, when it ends.
    if (previous && (runningIsTransition || !nextIsTransition)) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    m_runningScene = next;
    // A fade's incoming scene entered when the fade began.
    if (!runningIsTransition) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    // Released last, since a starting fade is given the previous scene above and the exit calls
    // still use it.
    if (previous) previous->release();
}

void Director::setRenderer(std::shared_ptr<Renderer> renderer) { m_renderer = std::move(renderer); }

void Director::render() {
    if (!m_renderer) return;
    m_renderer->beginFrame(m_clearColor);
    if (m_runningScene) {
        const Size output = m_renderer->getOutputSize();
        VisitState root;
        const float sx = m_winSize.width > 0 ? output.width / m_winSize.width : 1.0f;
        const float sy = m_winSize.height > 0 ? output.height / m_winSize.height : 1.0f;
        // Flips y, as design points count up from the bottom and output pixels down from the top.
        // With 1920x1080 output and a 1280x720 win size, (0, 0) lands at (0, 1080) and (1280, 720)
        // at (1920, 0).
        root.transform = AffineTransform{sx, 0, 0, -sy, 0, output.height};
        m_runningScene->visit(*m_renderer, root);
    }
    m_renderer->endFrame();
}

Vec2 Director::convertFramePixelToDesign(const Vec2& pixel) const {
    const float sx = m_scaleX > 0 ? m_scaleX : 1.0f;
    const float sy = m_scaleY > 0 ? m_scaleY : 1.0f;
    // At scale 1.5 in a 1920x1080 frame, pixel (960, 270) becomes (640, 540): 960 / 1.5 and (1080
    // - 270) / 1.5.
    return {pixel.x / sx, (m_frameSize.height - pixel.y) / sy};
}

void Director::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    updateDesignMapping();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_designSize = Size(width, height);
    m_policy = policy;
    updateDesignMapping();
}

void Director::updateDesignMapping() {
    // A zero or negative size, in the frame or the design, keeps the previous mapping and avoids
    // dividing by zero.
    if (m_frameSize.width <= 0 || m_frameSize.height <= 0 || m_designSize.width <= 0 || m_designSize.height <= 0)
        return;
    // The policy's axis keeps its design length and the other follows the window's shape. For a
    // 2400x1080 frame and a 1280x720 design, FixedHeight has scale 1.5 and win size 1600x720;
    // FixedWidth has scale 1.875 and win size 1280x576.
    if (m_policy == ResolutionPolicy::FixedHeight) {
        const float scale = m_frameSize.height / m_designSize.height;
        m_winSize = Size(m_frameSize.width / scale, m_designSize.height);
    } else {
        const float scale = m_frameSize.width / m_designSize.width;
        m_winSize = Size(m_designSize.width, m_frameSize.height / scale);
    }
    m_scaleX = m_frameSize.width / m_winSize.width;
    m_scaleY = m_frameSize.height / m_winSize.height;
}

}  // namespace engine
