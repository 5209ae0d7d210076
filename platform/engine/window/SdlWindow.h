#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/PictureSize.h"
#include "engine/base/Result.h"
#include "engine/window/PictureWindow.h"
#include "engine/window/WindowPlace.h"

namespace engine {

class Image;

// The desktop window: a resizable window showing a fixed-size picture letter-boxed at its
// aspect (PictureWindow). F11 toggles full screen; minimising is going to the background. The
// window remembers where it was when not full screen, to come back there and for the next run.
class SdlWindow : public PictureWindow {
public:
    // What a window run prints when there is no display to open a window on.
    static constexpr const char* kNoDisplay = "cannot open a window: no display; use --headless to run without one";

    // A failure saying why when no window can be opened (kNoDisplay without a display).
    // The offscreen and dummy video drivers count as no display unless SDL_VIDEODRIVER asks for them.
    static Result<std::unique_ptr<SdlWindow>> open(const std::string& title, PictureSize picture);

    // The window's picture (PNG, JPEG, ... decoded), shown by the desktop for it.
    void setIcon(const Image& icon);

    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    bool isMinimised() const { return isHidden(); }
    // Where the window is and how large when not full screen (where it comes back to).
    WindowPlace getWindowedPlace() const;
    // Puts the window where it was in an earlier run, if anywhere, then full screen if it was;
    // leaving full screen then comes back to that place.
    void restore(const std::optional<WindowPlace>& place, bool fullscreen);
    // The bounds of every display.
    static std::vector<WindowPlace> displays();

private:
    SdlWindow() : PictureWindow(Hiding::Minimised) {}
    void toggleFullscreen() override { setFullscreen(!isFullscreen()); }
    void coverScreen();
    // Notes where the window is and how large, to come back to from full screen.
    void rememberWindowedPlace();
    void uncoverScreen();
    WindowPlace currentPlace() const;

    bool m_coveringScreen = false;
    WindowPlace m_windowedPlace;
};

}  // namespace engine
