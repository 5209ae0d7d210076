#pragma once
#include <functional>
#include <memory>

#include "engine/base/FrameClock.h"
#include "engine/base/Geometry.h"
#include "engine/base/Scheduler.h"
#include "engine/base/View.h"

namespace engine {

enum class ResolutionPolicy { FixedWidth, FixedHeight };

// The stage: drives frames, owns the scheduler, knows the window and design sizes.
class Director {
public:
    static Director* getInstance();
    // Drops the instance (tests start from a clean director).
    static void destroyInstance();

    // The surface to draw on; its frame size and density become the director's.
    void setView(std::unique_ptr<View> view);
    View* getView() const { return m_view.get(); }

    void setFrameClock(std::unique_ptr<FrameClock> clock);
    FrameClock& getFrameClock() { return *m_clock; }

    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_animating; }

    // Asks the run loop to stop after the current frame.
    void end() { m_endRequested = true; }
    bool isEndRequested() const { return m_endRequested; }

    // One frame: scheduler (with main-thread functions), then the autorelease pool is drained.
    // Does nothing while animation is stopped.
    void drawScene();
    unsigned getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }
    // Sum of all frame times so far, this frame's included once its step has begun.
    double getTotalTime() const { return m_totalTime; }

    Scheduler* getScheduler() { return &m_scheduler; }
    void performFunctionInMainThread(std::function<void()> function) {
        m_scheduler.performFunctionInMainThread(std::move(function));
    }

    // Window (frame) size in pixels and the design resolution mapped onto it.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    void setRetinaDisplay(bool retina) { m_retina = retina; }
    bool isRetinaDisplay() const { return m_retina; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The size of the running scene in points, after the policy adjusted the design size.
    Size getWinSize() const { return m_winSize; }
    Size getVisibleSize() const { return m_winSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    // Pixels per design point along each axis.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    void setContentScaleFactor(float scale) { m_contentScaleFactor = scale; }
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }

    // Hooks the scene layer installs: the frame's scene work (transitions, visit, render),
    // called after the scheduler and before the pool is drained.
    void setSceneStep(std::function<void(float)> step) { m_sceneStep = std::move(step); }

private:
    Director();
    void updateDesignMapping();

    std::unique_ptr<View> m_view;
    std::unique_ptr<FrameClock> m_clock;
    Scheduler m_scheduler;
    std::function<void(float)> m_sceneStep;
    double m_animationInterval = 1.0 / 60.0;
    bool m_animating = true;
    bool m_endRequested = false;
    bool m_retina = false;
    bool m_displayStats = false;
    unsigned m_totalFrames = 0;
    float m_deltaTime = 0.0f;
    double m_totalTime = 0.0;
    Size m_frameSize{1280, 720};
    Size m_designSize{1280, 720};
    Size m_winSize{1280, 720};
    ResolutionPolicy m_policy = ResolutionPolicy::FixedHeight;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_contentScaleFactor = 1.0f;
};

}  // namespace engine
