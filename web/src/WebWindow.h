#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class SdlRenderer;
}

// The page's canvas as the game's window. The page sizes the canvas with its style sheet (the
// whole browser window); SDL follows that size at the device's pixel ratio, and the picture is
// drawn letter-boxed into it. The mouse, or the first finger on a touch screen, is one touch
// (a second finger never makes another); Escape / Backspace are the back key; F11 toggles
// full screen.
class WebWindow {
public:
    struct Callbacks {
        std::function<void()> onEnterBackground;  // the tab was hidden
        std::function<void()> onEnterForeground;  // the tab shows again
    };

    // Null when the canvas cannot be drawn on (no WebGL); `error` says why.
    static std::unique_ptr<WebWindow> open(int pictureWidth, int pictureHeight, std::string* error);
    ~WebWindow();
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    std::shared_ptr<engine::SdlRenderer> getRenderer() const { return m_renderer; }

    void pumpEvents();
    // Shows the frame just drawn; a frame that drew nothing new leaves the canvas as it is.
    bool present();
    // A page point (CSS pixels from the canvas's top left) in picture pixels; none on a bar.
    std::optional<engine::Vec2> pageToPicture(const engine::Vec2& point) const;
    // The reverse: where a picture pixel lies on the page.
    engine::Vec2 pictureToPage(const engine::Vec2& picture) const;
    int pictureWidth() const { return m_pictureWidth; }
    int pictureHeight() const { return m_pictureHeight; }

    static void toggleFullscreen();

private:
    WebWindow() = default;
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool pressed);
    void touch(int phase, const engine::Vec2& picture);
    void cancelTouch();
    engine::Vec2 clampedToPicture(const engine::Vec2& point) const;
    // Canvas pixels per CSS pixel.
    engine::Vec2 density() const;

    SDL_Window* m_window = nullptr;
    std::shared_ptr<engine::SdlRenderer> m_renderer;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    bool m_mouseDown = false;
    bool m_hidden = false;
    bool m_textInputOn = false;
    Callbacks m_callbacks;
};
