#include "engine/window/SdlWindow.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/input/InputSink.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/window/X11Desktop.h"

namespace engine {
namespace {
bool askedForDriver() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver && *driver;
}

bool invisibleDriver(const char* name) {
    return name && (SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0);
}

// Without SDL_VIDEODRIVER, only an X or Wayland display makes a window someone sees.
bool displayAvailable() {
    if (askedForDriver()) return true;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = SDL_getenv(name); value && *value) return true;
    return false;
}
}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::open(const std::string& title, PictureSize picture) {
    if (picture.isEmpty()) {
        return Failure{"cannot open a window of " + std::to_string(picture.width) + "x" +
                       std::to_string(picture.height)};
    }
    if (!displayAvailable()) return Failure{kNoDisplay};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        ENGINE_LOG("cannot open a window: %s", SDL_GetError());
        return Failure{kNoDisplay};
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (!askedForDriver() && invisibleDriver(SDL_GetCurrentVideoDriver())) {
        // SDL fell back to a driver nobody sees: a window there would be an invisible run.
        return Failure{kNoDisplay};
    }
    window->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.width,
                                        picture.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_window) return Failure{std::string("cannot open a window: ") + SDL_GetError()};
    window->m_renderer = SdlRenderer::createForWindow(window->m_window, picture.width, picture.height);
    if (!window->m_renderer) return Failure{std::string("cannot draw into the window: ") + SDL_GetError()};
    SDL_StopTextInput();
    return window;
}

SdlWindow::SdlWindow()
    : m_input({[this](const Vec2& point) { return windowToPicture(point); },
               [this](const Vec2& point) { return clampedToPicture(point); }}) {}

SdlWindow::~SdlWindow() {
    // The renderer may outlive the window (the director holds it): its device goes now.
    if (m_renderer) m_renderer->releaseDevice();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::pumpEvents() {
    m_input.followTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void SdlWindow::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (m_callbacks.onClose) m_callbacks.onClose();
            break;
        case SDL_WINDOWEVENT: handleWindowEvent(event); break;
        default:
            if (!handleFullscreenKey(event)) m_input.handle(event);
            break;
    }
}

bool SdlWindow::handleFullscreenKey(const SDL_Event& event) {
    if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) || event.key.keysym.sym != SDLK_F11) return false;
    if (event.type == SDL_KEYDOWN && !event.key.repeat) setFullscreen(!isFullscreen());
    return true;
}

void SdlWindow::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            if (m_callbacks.onClose) m_callbacks.onClose();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (m_minimised) break;
            m_minimised = true;
            m_input.cancelTouch();
            if (m_callbacks.onEnterBackground) m_callbacks.onEnterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (m_renderer) m_renderer->invalidate();
            if (!m_minimised) break;
            m_minimised = false;
            if (m_callbacks.onEnterForeground) m_callbacks.onEnterForeground();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // The window's contents are gone or in the wrong place: the next frame draws them again.
            if (m_renderer) m_renderer->invalidate();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: m_input.cancelTouch(); break;
        default: break;
    }
}

void SdlWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen()) return;
    if (m_coveringScreen) {
        uncoverScreen();
        return;
    }
    // Full screen is the window manager's to grant; with none (a bare X server) the window
    // covers the screen itself.
    if (fullscreen && !X11Desktop::windowManagerRunning(m_window)) {
        coverScreen();
        return;
    }
    if (fullscreen) rememberWindowedPlace();
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        ENGINE_LOG("cannot switch full screen: %s", SDL_GetError());
}

bool SdlWindow::isFullscreen() const {
    return m_coveringScreen ||
           (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::coverScreen() {
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m_window), &screen) != 0) {
        ENGINE_LOG("cannot switch full screen: %s", SDL_GetError());
        return;
    }
    rememberWindowedPlace();
    SDL_SetWindowBordered(m_window, SDL_FALSE);
    SDL_SetWindowPosition(m_window, screen.x, screen.y);
    SDL_SetWindowSize(m_window, screen.w, screen.h);
    m_coveringScreen = true;
}

void SdlWindow::rememberWindowedPlace() { m_windowedPlace = currentPlace(); }

WindowPlace SdlWindow::currentPlace() const {
    WindowPlace place;
    SDL_GetWindowPosition(m_window, &place.x, &place.y);
    SDL_GetWindowSize(m_window, &place.width, &place.height);
    // SDL's idea lags a move or resize made from outside the program until its event is read,
    // which a run ended at once never does; X knows.
    if (const auto root = X11Desktop::rootPlace(m_window)) return {root->x, root->y, root->width, root->height};
    return place;
}

WindowPlace SdlWindow::getWindowedPlace() const { return isFullscreen() ? m_windowedPlace : currentPlace(); }

void SdlWindow::restore(const std::optional<WindowPlace>& place, bool fullscreen) {
    if (place && !isFullscreen()) {
        SDL_SetWindowSize(m_window, place->width, place->height);
        SDL_SetWindowPosition(m_window, place->x, place->y);
    }
    if (!fullscreen) return;
    setFullscreen(true);
    // Where the window was asked to be, whether or not the desktop has moved it there yet.
    if (place) m_windowedPlace = *place;
}

std::vector<WindowPlace> SdlWindow::displays() {
    std::vector<WindowPlace> bounds;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect rect{};
        if (SDL_GetDisplayBounds(i, &rect) == 0) bounds.push_back({rect.x, rect.y, rect.w, rect.h});
    }
    return bounds;
}

void SdlWindow::uncoverScreen() {
    m_coveringScreen = false;
    SDL_SetWindowBordered(m_window, SDL_TRUE);
    SDL_SetWindowSize(m_window, m_windowedPlace.width, m_windowedPlace.height);
    SDL_SetWindowPosition(m_window, m_windowedPlace.x, m_windowedPlace.y);
}

Vec2 SdlWindow::density() const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    if (m_renderer && m_renderer->getDevice())
        SDL_GetRendererOutputSize(m_renderer->getDevice(), &outputWidth, &outputHeight);
    if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(outputWidth) / windowWidth, static_cast<float>(outputHeight) / windowHeight};
}

Rect SdlWindow::getPictureRect() const {
    const Letterbox letterbox = m_renderer ? m_renderer->currentLetterbox() : Letterbox();
    const Vec2 scale = density();
    return Rect(letterbox.x() / scale.x, letterbox.y() / scale.y, letterbox.width() / scale.x,
                letterbox.height() / scale.y);
}

std::optional<Vec2> SdlWindow::windowToPicture(const Vec2& point) const {
    if (!m_renderer) return std::nullopt;
    const Vec2 scale = density();
    return m_renderer->currentLetterbox().toPicture({point.x * scale.x, point.y * scale.y});
}

Vec2 SdlWindow::clampedToPicture(const Vec2& point) const {
    if (!m_renderer) return point;
    const Vec2 scale = density();
    return m_renderer->currentLetterbox().toPictureClamped({point.x * scale.x, point.y * scale.y});
}

bool SdlWindow::present() {
    if (!m_renderer || !m_renderer->getDevice() || m_minimised || !m_renderer->frameDrawn()) return false;
    m_renderer->present();
    return true;
}

void SdlWindow::setIcon(const Image& icon) {
    if (icon.isEmpty()) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.getPixels().data()), icon.getWidth(),
                                           icon.getHeight(), 32, icon.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ENGINE_LOG("cannot use the window icon: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace engine
