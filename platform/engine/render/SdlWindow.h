#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlRenderer;

// The desktop window: a resizable window showing a fixed-size picture letter-boxed at its
// aspect. F11 toggles full screen; the mouse is one touch and Escape / Backspace the back key
// (both delivered to the director's event dispatcher); closing and minimising are reported.
class SdlWindow {
public:
    struct Callbacks {
        std::function<void()> onClose;
        std::function<void()> onEnterBackground;  // minimised
        std::function<void()> onEnterForeground;  // restored
    };

    // Null (with a log line) when no window can be opened (no display).
    static std::unique_ptr<SdlWindow> open(const std::string& title, int pictureWidth, int pictureHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    // The renderer that draws the picture (give it to the director).
    std::shared_ptr<SdlRenderer> getRenderer() const { return m_renderer; }

    // Handles every waiting event.
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    // Shows the last picture drawn, scaled into the window.
    void present();

    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    bool isMinimised() const { return m_minimised; }
    // Where the picture lies in the window, in window coordinates (y down).
    Rect getPictureRect() const;
    // A window point in picture pixels (y down).
    Vec2 windowToPicture(const Vec2& point) const;
    SDL_Window* getNativeWindow() const { return m_window; }

private:
    SdlWindow() = default;
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool pressed);
    void touch(int phase, int x, int y);

    SDL_Window* m_window = nullptr;
    std::shared_ptr<SdlRenderer> m_renderer;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    bool m_minimised = false;
    bool m_mouseDown = false;
    bool m_textInputOn = false;
    Callbacks m_callbacks;
};

}  // namespace engine
