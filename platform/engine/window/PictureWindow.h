#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/PictureSize.h"
#include "engine/base/Result.h"
#include "engine/window/SdlInputTranslator.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class InputSink;
class SdlRenderer;

// An SDL window showing a fixed-size picture letter-boxed at its aspect, drawn by a renderer made
// for it: what the desktop's window and the page's canvas have in common. Mouse, keys and text
// become the engine's input, handed to the input sink it is given; F11 is the window's own
// full-screen switch. Whenever the window's contents are lost the next frame is drawn whole; a
// hidden window presents nothing and reports going to the background and back.
class PictureWindow {
public:
    struct Callbacks {
        std::function<void()> onClose;
        std::function<void()> onEnterBackground;  // hidden
        std::function<void()> onEnterForeground;  // shown again
    };
    // What hides the picture: a minimised window, or a window the system hides (a browser's tab
    // in the background).
    enum class Hiding { Minimised, Hidden };

    virtual ~PictureWindow();
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    // Where touches, keys and typed text go; none drops them.
    void setInputSink(std::shared_ptr<InputSink> sink) { m_input.setSink(std::move(sink)); }
    // The renderer that draws the picture (give it to the director).
    std::shared_ptr<SdlRenderer> getRenderer() const { return m_renderer; }
    SDL_Window* getNativeWindow() const { return m_window; }

    // Handles every waiting event.
    void pumpEvents();
    virtual void handleEvent(const SDL_Event& event);
    // Shows the frame just drawn; a frame that drew nothing new is not presented, nor is any
    // while the window is hidden. Returns whether a frame was presented.
    bool present();
    bool isHidden() const { return m_hidden; }

    // Where the picture lies in the window, in window coordinates (y down).
    Rect getPictureRect() const;
    // A window point in picture pixels (y down), none on a bar; the drawing's own placement.
    std::optional<Vec2> windowToPicture(const Vec2& point) const;
    // The reverse: where a picture pixel lies in the window.
    Vec2 pictureToWindow(const Vec2& picture) const;

protected:
    explicit PictureWindow(Hiding hiding);
    // SDL's video and events, for as long as this window lives; a failure carries SDL's reason.
    Result<void> startVideo();
    // A resizable window of the picture's size at first; a failure carries SDL's reason.
    Result<void> openWindow(const std::string& title, PictureSize picture);
    // The renderer for the window; `hardwareOpenGlPossible` is what the window side knows of
    // its OpenGL before any is loaded. A failure carries SDL's reason.
    Result<void> openRenderer(PictureSize picture, bool hardwareOpenGlPossible);
    // F11 was pressed.
    virtual void toggleFullscreen() = 0;

private:
    void handleWindowEvent(const SDL_Event& event);
    bool handleFullscreenKey(const SDL_Event& event);
    bool hides(unsigned what) const;
    bool reveals(unsigned what) const;
    void hide();
    void reveal();
    Vec2 clampedToPicture(const Vec2& point) const;
    // Output pixels per window point (more than 1 on a high-density screen).
    Vec2 density() const;

    Hiding m_hiding;
    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    std::shared_ptr<SdlRenderer> m_renderer;
    SdlInputTranslator m_input;
    bool m_hidden = false;
    Callbacks m_callbacks;
};

}  // namespace engine
