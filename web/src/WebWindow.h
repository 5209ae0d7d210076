#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/PictureSize.h"
#include "engine/window/SdlInputTranslator.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class InputSink;
class SdlRenderer;
}  // namespace engine

// The page's canvas as the game's window. The page's style sheet sizes the canvas (the whole
// browser window); SDL keeps its pixels at that size times the device's pixel ratio through
// every resize and rotation, and the picture is drawn letter-boxed into it. Input is the
// desktop window's: the mouse, or the first finger on a touch screen (SDL makes no touch of any
// other finger), is one touch; F11 toggles full screen. A hidden tab is a minimised window.
class WebWindow {
public:
    struct Callbacks {
        std::function<void()> onEnterBackground;  // the tab was hidden
        std::function<void()> onEnterForeground;  // the tab shows again
        // The player's first tap, click or key: what a browser waits for before it plays sound.
        std::function<void()> onFirstGesture;
    };

    // Null when the canvas cannot be drawn on (no WebGL); `error` says why.
    static std::unique_ptr<WebWindow> open(engine::PictureSize picture, std::string* error);
    ~WebWindow();
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    void setInputSink(std::shared_ptr<engine::InputSink> sink) { m_input.setSink(std::move(sink)); }
    std::shared_ptr<engine::SdlRenderer> getRenderer() const { return m_renderer; }

    void pumpEvents();
    // Shows the frame just drawn; a frame that drew nothing new leaves the canvas as it is.
    bool present();
    // A page point (CSS pixels from the canvas's top left) in picture pixels; none on a bar.
    std::optional<engine::Vec2> pageToPicture(const engine::Vec2& point) const;
    // The reverse: where a picture pixel lies on the page.
    engine::Vec2 pictureToPage(const engine::Vec2& picture) const;
    engine::PictureSize pictureSize() const { return m_picture; }

    static void toggleFullscreen();

private:
    WebWindow();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    engine::Vec2 clampedToPicture(const engine::Vec2& point) const;
    // Canvas pixels per CSS pixel.
    engine::Vec2 density() const;

    SDL_Window* m_window = nullptr;
    std::shared_ptr<engine::SdlRenderer> m_renderer;
    engine::SdlInputTranslator m_input;
    engine::PictureSize m_picture;
    bool m_hidden = false;
    bool m_gestured = false;
    Callbacks m_callbacks;
};
