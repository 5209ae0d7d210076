#include "engine/base/Director.h"

#include "engine/base/AutoreleasePool.h"

namespace engine {
namespace {
std::unique_ptr<Director>& instanceSlot() {
    static std::unique_ptr<Director> instance;
    return instance;
}
}  // namespace

Director* Director::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new Director());
    return slot.get();
}

void Director::destroyInstance() {
    instanceSlot().reset();
    AutoreleasePool::getInstance().drain();
}

Director::Director() : m_clock(std::make_unique<FixedStepFrameClock>()) {}

void Director::setFrameClock(std::unique_ptr<FrameClock> clock) { m_clock = std::move(clock); }

void Director::startAnimation() {
    if (!m_animating) m_clock->reset();
    m_animating = true;
}

void Director::stopAnimation() { m_animating = false; }

void Director::drawScene() {
    if (!m_animating) return;
    m_deltaTime = static_cast<float>(m_clock->nextFrameDelta());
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
