#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "DesktopOptions.h"
#include "TextInputBridge.h"
#include "WindowPlaceFile.h"
#include "engine/base/Application.h"
#include "engine/base/Result.h"

class AppEntry;
class Autoplay;
namespace plugins {
class AdScreenPresenter;
}

namespace engine {
class Image;
class SdlRenderer;
class SdlWindow;
}  // namespace engine

// The desktop run: sets up the platform from the options, launches the game, runs frames until
// the run ends, then tears everything down in order.
class DesktopApp {
public:
    // The exit status when configure fails.
    static constexpr int kSetUpError = 1;

    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();

    // Applies the options (folders, log, resources, clocks, random seed). A failure saying which
    // one cannot be applied; nothing has been launched then.
    engine::Result<> configure();
    // Whether configure failed because no window could be opened (a run error, not a usage one).
    bool windowUnavailable() const { return m_windowUnavailable; }
    // Launches, runs the frames and tears down; the exit status of the program.
    int run();
    // Why run ended with a status other than 0, for the terminal; "" when it did not.
    const std::string& failure() const { return m_failure; }

private:
    void launch();
    void runFrames();
    bool runShouldEnd() const;
    // Window and input events are handled here, before each frame.
    void pumpEvents();
    // The finished frame is shown here, after each frame.
    void presentFrame();
    void waitForNextFrame(std::chrono::steady_clock::time_point frameStart) const;
    void teardown();
    // Window or offscreen picture, as the options ask; a failure when none can be made.
    engine::Result<> setUpDrawing();
    engine::Result<> saveScreenshot(const std::string& path);
    static engine::Image loadIcon();
    // The window's place, size and full-screen state, kept in the state folder between runs.
    static WindowPlaceFile windowPlaceFile();
    void restoreWindowPlace();
    void keepWindowPlace();

    // Folders and log; a failure when the run cannot go on.
    engine::Result<> setUpFolders();

    DesktopOptions m_options;
    std::unique_ptr<AppEntry> m_app;
    std::unique_ptr<plugins::AdScreenPresenter> m_adScreen;
    std::unique_ptr<Autoplay> m_autoplay;
    engine::SurfaceAttributes m_surface;
    std::uint64_t m_frames = 0;
    std::unique_ptr<engine::SdlWindow> m_window;
    std::unique_ptr<TextInputBridge> m_textInput;
    std::shared_ptr<engine::SdlRenderer> m_offscreen;
    bool m_windowUnavailable = false;
    std::string m_failure;
};
