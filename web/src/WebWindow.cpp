#include "WebWindow.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/render/SdlRenderer.h"

using engine::Vec2;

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

WebWindow::WebWindow()
    : m_input({[this](const Vec2& point) { return pageToPicture(point); },
               [this](const Vec2& point) { return clampedToPicture(point); }}) {}

std::unique_ptr<WebWindow> WebWindow::open(engine::PictureSize picture, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot use the page's canvas: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<WebWindow> window(new WebWindow());
    window->m_picture = picture;
    // Resizable, with the style sheet sizing the canvas: SDL then follows the displayed size.
    window->m_window = SDL_CreateWindow("Quorvel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, picture.width,
                                        picture.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_window) {
        *error = std::string("cannot use the page's canvas: ") + SDL_GetError();
        return nullptr;
    }
    window->m_renderer = engine::SdlRenderer::createForWindow(window->m_window, picture.width, picture.height);
    if (!window->m_renderer) {
        *error = std::string("cannot draw with WebGL: ") + SDL_GetError();
        return nullptr;
    }
    SDL_StopTextInput();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &onVisibilityChange);
    return window;
}

WebWindow::~WebWindow() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (m_renderer) m_renderer->releaseDevice();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WebWindow::pumpEvents() {
    m_input.followTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void WebWindow::handleEvent(const SDL_Event& event) {
    const bool gesture =
        event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_KEYDOWN || event.type == SDL_FINGERDOWN;
    if (gesture && !m_gestured) {
        m_gestured = true;
        if (m_callbacks.onFirstGesture) m_callbacks.onFirstGesture();
    }
    if (event.type == SDL_WINDOWEVENT) {
        handleWindowEvent(event);
        return;
    }
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == SDLK_F11) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) toggleFullscreen();
        return;
    }
    m_input.handle(event);
}

void WebWindow::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
            if (m_hidden) break;
            m_hidden = true;
            m_input.cancelTouch();
            if (m_callbacks.onEnterBackground) m_callbacks.onEnterBackground();
            break;
        case SDL_WINDOWEVENT_SHOWN:
            if (m_renderer) m_renderer->invalidate();
            if (!m_hidden) break;
            m_hidden = false;
            if (m_callbacks.onEnterForeground) m_callbacks.onEnterForeground();
            break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A resize or rotation clears the canvas: the next frame draws it all again.
            if (m_renderer) m_renderer->invalidate();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: m_input.cancelTouch(); break;
        default: break;
    }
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

Vec2 WebWindow::density() const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    if (m_renderer && m_renderer->getDevice())
        SDL_GetRendererOutputSize(m_renderer->getDevice(), &outputWidth, &outputHeight);
    if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(outputWidth) / windowWidth, static_cast<float>(outputHeight) / windowHeight};
}

std::optional<Vec2> WebWindow::pageToPicture(const Vec2& point) const {
    if (!m_renderer) return std::nullopt;
    const Vec2 scale = density();
    return m_renderer->currentLetterbox().toPicture({point.x * scale.x, point.y * scale.y});
}

Vec2 WebWindow::clampedToPicture(const Vec2& point) const {
    if (!m_renderer) return point;
    const Vec2 scale = density();
    return m_renderer->currentLetterbox().toPictureClamped({point.x * scale.x, point.y * scale.y});
}

Vec2 WebWindow::pictureToPage(const Vec2& picture) const {
    if (!m_renderer) return picture;
    const engine::Letterbox box = m_renderer->currentLetterbox();
    const Vec2 scale = density();
    return {(static_cast<float>(box.x()) + picture.x * box.scaleX()) / scale.x,
            (static_cast<float>(box.y()) + picture.y * box.scaleY()) / scale.y};
}

bool WebWindow::present() {
    if (!m_renderer || !m_renderer->getDevice() || m_hidden || !m_renderer->frameDrawn()) return false;
    m_renderer->present();
    return true;
}
