#include "WebWindow.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {
// A hidden tab is the desktop's minimised window; SDL's own events say nothing of it.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    SDL_Event notice{};
    notice.type = SDL_WINDOWEVENT;
    notice.window.event = event->hidden ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
    SDL_PushEvent(&notice);
    return EM_FALSE;
}
}  // namespace

std::unique_ptr<WebWindow> WebWindow::open(engine::PictureSize picture, std::string* error) {
    std::unique_ptr<WebWindow> window(new WebWindow());
    window->m_picture = picture;
    if (const engine::Result<void> started = window->startVideo(); !started) {
        *error = "cannot use the page's canvas: " + started.error();
        return nullptr;
    }
    // Resizable, with the style sheet sizing the canvas: SDL then follows the displayed size.
    if (const engine::Result<void> opened = window->openWindow("Quorvel", picture); !opened) {
        *error = "cannot use the page's canvas: " + opened.error();
        return nullptr;
    }
    if (const engine::Result<void> drawn = window->openRenderer(picture, true); !drawn) {
        *error = "cannot draw with WebGL: " + drawn.error();
        return nullptr;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &onVisibilityChange);
    return window;
}

WebWindow::~WebWindow() { emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr); }

void WebWindow::setCallbacks(Callbacks callbacks) {
    PictureWindow::setCallbacks(
        {nullptr, std::move(callbacks.onEnterBackground), std::move(callbacks.onEnterForeground)});
    m_onFirstGesture = std::move(callbacks.onFirstGesture);
}

void WebWindow::handleEvent(const SDL_Event& event) {
    const bool gesture =
        event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_KEYDOWN || event.type == SDL_FINGERDOWN;
    if (gesture && !m_gestured) {
        m_gestured = true;
        if (m_onFirstGesture) m_onFirstGesture();
    }
    PictureWindow::handleEvent(event);
}

void WebWindow::toggleFullscreen() {
    // The page's own button does the same; the key press counts as the gesture browsers want.
    EM_ASM({
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(function() {});
        } else if (document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen().catch(function() {});
        }
    });
}
