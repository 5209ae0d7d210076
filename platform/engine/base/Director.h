#pragma once
#include <functional>
#include <memory>

#include "engine/base/FrameClock.h"
#include "engine/base/Geometry.h"
#include "engine/base/Scheduler.h"
#include "engine/base/View.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class TextureCache;

enum class ResolutionPolicy { FixedWidth, FixedHeight };

// The stage: drives frames, owns the scheduler, knows the window and design sizes.
class Director {
public:
    static Director* getInstance();
    // Drops the instance (tests start from a clean director).
    static void destroyInstance();
    // The instance, or null when none exists (for code that must not create one).
    static Director* getInstanceIfCreated();
    ~Director();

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

    // One frame: scheduler (with main-thread functions and actions), the scene step hook, the
    // switch to a pending scene, drawing, then the autorelease pool is drained.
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

    // Scenes. The first scene starts at once; a replacement takes over at the next frame
    // (a fade transition, see TransitionFade, is itself a scene).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    // Switches to the pending scene now (normally done at the start of the frame's scene work).
    void applyNextScene();

    // Drawing: without a renderer frames run but nothing is drawn.
    void setRenderer(std::shared_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return m_renderer.get(); }
    void setClearColor(const Color4B& color) { m_clearColor = color; }
    const Color4B& getClearColor() const { return m_clearColor; }
    // Draws the running scene with the renderer (drawScene does this every frame).
    void render();
    // A point in frame pixels (origin top left, y down) in design points (origin bottom left).
    Vec2 convertFramePixelToDesign(const Vec2& pixel) const;

    ActionManager* getActionManager() { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() { return m_eventDispatcher.get(); }
    TextureCache* getTextureCache() { return m_textureCache.get(); }

    // Hooks the scene layer installs: the frame's scene work (transitions, visit, render),
    // called after the scheduler and before the pool is drained.
    void setSceneStep(std::function<void(float)> step) { m_sceneStep = std::move(step); }

private:
    Director();
    void updateDesignMapping();
    void setNextScene();
    void purge();

    std::unique_ptr<View> m_view;
    std::unique_ptr<FrameClock> m_clock;
    Scheduler m_scheduler;
    // Declared after the scheduler: they go first (the texture cache joins its loading thread).
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    std::unique_ptr<TextureCache> m_textureCache;
    std::shared_ptr<Renderer> m_renderer;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    Color4B m_clearColor = Color4B::BLACK;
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
