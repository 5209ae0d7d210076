#pragma once
#include "engine/base/Application.h"

// The launch-time object the engine calls at start, on going to the background and on coming
// back. The native entry makes one per process.
class AppEntry : public engine::Application {
public:
    static constexpr const char* kViewName = "Quorvel";
    static constexpr float kDesignWidth = 1280.0f;
    static constexpr float kDesignHeight = 720.0f;
    static constexpr double kFrameInterval = 1.0 / 60.0;

    AppEntry() = default;
    ~AppEntry() override;

    engine::SurfaceAttributes surfaceAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    void initPlugins();
    void setUpView();
    void addSearchPaths();
};
