#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/PictureSize.h"
#include "engine/window/PictureWindow.h"

// The page's canvas as the game's window. The page's style sheet sizes the canvas (the whole
// browser window); SDL keeps its pixels at that size times the device's pixel ratio through
// every resize and rotation, and the picture is drawn letter-boxed into it. Input is the
// desktop window's: the mouse, or the first finger on a touch screen (SDL makes no touch of any
// other finger), is one touch; F11 toggles full screen. A hidden tab is a minimised window.
class WebWindow : public engine::PictureWindow {
public:
    struct Callbacks {
        std::function<void()> onEnterBackground;  // the tab was hidden
        std::function<void()> onEnterForeground;  // the tab shows again
        // The player's first tap, click or key: what a browser waits for before it plays sound.
        std::function<void()> onFirstGesture;
    };

    // Null when the canvas cannot be drawn on (no WebGL); `error` says why.
    static std::unique_ptr<WebWindow> open(engine::PictureSize picture, std::string* error);
    ~WebWindow() override;

    void setCallbacks(Callbacks callbacks);
    void handleEvent(const SDL_Event& event) override;
    // Where a picture pixel lies on the page (CSS pixels from the canvas's top left).
    engine::Vec2 pictureToPage(const engine::Vec2& picture) const { return pictureToWindow(picture); }
    engine::PictureSize pictureSize() const { return m_picture; }

private:
    WebWindow() : PictureWindow(Hiding::Hidden) {}
    void toggleFullscreen() override;

    engine::PictureSize m_picture;
    bool m_gestured = false;
    std::function<void()> m_onFirstGesture;
};
