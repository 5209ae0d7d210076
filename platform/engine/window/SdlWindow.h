#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/PictureSize.h"
#include "engine/base/Result.h"
#include "engine/window/SdlInputTranslator.h"
#include "engine/window/WindowPlace.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Image;
class InputSink;
class SdlRenderer;

// The desktop window: a resizable window showing a fixed-size picture letter-boxed at its
// aspect, drawn by a renderer made for it. F11 toggles full screen; mouse and keys become the
// engine's input, handed to the input sink it is given; closing and minimising are reported.
class SdlWindow {
public:
    struct Callbacks {
        std::function<void()> onClose;
        std::function<void()> onEnterBackground;  // minimised
        std::function<void()> onEnterForeground;  // restored
    };

    // What a window run prints when there is no display to open a window on.
    static constexpr const char* kNoDisplay = "cannot open a window: no display; use --headless to run without one";

    // A failure saying why when no window can be opened (kNoDisplay without a display).
    // The offscreen and dummy video drivers count as no display unless SDL_VIDEODRIVER asks for them.
    static Result<std::unique_ptr<SdlWindow>> open(const std::string& title, PictureSize picture);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    // Where touches, keys and typed text go; none drops them.
    void setInputSink(std::shared_ptr<InputSink> sink) { m_input.setSink(std::move(sink)); }
    // The renderer that draws the picture (give it to the director).
    std::shared_ptr<SdlRenderer> getRenderer() const { return m_renderer; }

    // Handles every waiting event.
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    // Shows the frame just drawn; a frame that drew nothing new is not presented.
    // Returns whether a frame was presented.
    bool present();
    // The window's picture (PNG, JPEG, ... decoded), shown by the desktop for it.
    void setIcon(const Image& icon);

    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    bool isMinimised() const { return m_minimised; }
    // Where the window is and how large when not full screen (where it comes back to).
    WindowPlace getWindowedPlace() const;
    // Puts the window where it was in an earlier run, if anywhere, then full screen if it was;
    // leaving full screen then comes back to that place.
    void restore(const std::optional<WindowPlace>& place, bool fullscreen);
    // The bounds of every display.
    static std::vector<WindowPlace> displays();
    // Where the picture lies in the window, in window coordinates (y down).
    Rect getPictureRect() const;
    // A window point in picture pixels (y down), none on a bar; the drawing's own placement.
    std::optional<Vec2> windowToPicture(const Vec2& point) const;
    SDL_Window* getNativeWindow() const { return m_window; }

private:
    SdlWindow();
    void handleWindowEvent(const SDL_Event& event);
    // F11 switches full screen; whether the event was that key.
    bool handleFullscreenKey(const SDL_Event& event);
    void coverScreen();
    // Notes where the window is and how large, to come back to from full screen.
    void rememberWindowedPlace();
    void uncoverScreen();
    WindowPlace currentPlace() const;
    Vec2 clampedToPicture(const Vec2& point) const;
    // Output pixels per window point (more than 1 on a high-density screen).
    Vec2 density() const;

    SDL_Window* m_window = nullptr;
    std::shared_ptr<SdlRenderer> m_renderer;
    SdlInputTranslator m_input;
    bool m_minimised = false;
    bool m_coveringScreen = false;
    WindowPlace m_windowedPlace;
    Callbacks m_callbacks;
};

}  // namespace engine
