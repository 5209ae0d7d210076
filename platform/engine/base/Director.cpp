#include "engine/base/Director.h"

#include "engine/base/AutoreleasePool.h"

namespace engine {
namespace {
// Deliberately never freed at exit: objects destroyed during static destruction (the framework
// globals) still unschedule themselves from it.
Director* g_instance = nullptr;
}  // namespace

Director* Director::getInstance() {
    if (!g_instance) g_instance = new Director();
    return g_instance;
}

void Director::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
    AutoreleasePool::getInstance().drain();
}

Director::Director() : m_clock(std::make_unique<FixedStepFrameClock>()) {}

void Director::setView(std::unique_ptr<View> view) {
    m_view = std::move(view);
    if (!m_view) return;
    m_retina = m_view->isRetinaDisplay();
    setFrameSize(m_view->getFrameSize().width, m_view->getFrameSize().height);
}

void Director::setFrameClock(std::unique_ptr<FrameClock> clock) { m_clock = std::move(clock); }

void Director::startAnimation() {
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
    AutoreleasePool::getInstance().drain();
    ++m_totalFrames;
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
    if (m_frameSize.width <= 0 || m_frameSize.height <= 0 || m_designSize.width <= 0 ||
        m_designSize.height <= 0)
        return;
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
