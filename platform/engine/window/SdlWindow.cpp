/*
 * Opens the desktop window and switches it in and out of full screen. open() goes step by step,
 * each step needing the one before: display check, video, native window, renderer; a failure
 * returns early and the unique_ptr destroys what exists so far. Full screen is either SDL's own
 * or, on X without a window manager, a borderless window as large as the display. m_coveringScreen
 * marks the second kind, and m_windowedPlace, noted before either kind begins, is where the window
 * belongs afterwards.
 */
#include "engine/window/SdlWindow.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/window/X11Desktop.h"

namespace engine {
namespace {
// An empty SDL_VIDEODRIVER counts as unset. Naming a driver skips both display checks in open(),
// so "offscreen" can be chosen on purpose.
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
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (const Result<void> started = window->startVideo(); !started) {
        // SDL's reason goes only to the log; the caller gets the plain no-display message.
        ENGINE_LOG("cannot open a window: %s", started.error().c_str());
        return Failure{kNoDisplay};
    }
    if (!askedForDriver() && invisibleDriver(SDL_GetCurrentVideoDriver())) {
        // SDL fell back to a driver nobody sees: a window there would be an invisible run.
        return Failure{kNoDisplay};
    }
    if (const Result<void> opened = window->openWindow(title, picture); !opened)
        return Failure{"cannot open a window: " + opened.error()};
    // Needs the native window, and its answer is an input to the renderer, so it sits between the
    // two steps.
    const bool hardwareOpenGl = X11Desktop::hardwareOpenGlPossible(window->getNativeWindow());
    if (const Result<void> drawn = window->openRenderer(picture, hardwareOpenGl); !drawn)
        return Failure{"cannot draw into the window: " + drawn.error()};
    return window;
}

void SdlWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen()) return;
    // Covering counts as full screen, so past the check above this can only be a request to leave
    // it.
    if (m_coveringScreen) {
        uncoverScreen();
        return;
    }
    // Full screen is the window manager's to grant; with none (a bare X server) the window
    // covers the screen itself.
    if (fullscreen && !X11Desktop::windowManagerRunning(getNativeWindow())) {
        coverScreen();
        return;
    }
    // Must come before the switch: afterwards the window's measured place would be the full-screen
    // one.
    if (fullscreen) rememberWindowedPlace();
    if (SDL_SetWindowFullscreen(getNativeWindow(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        ENGINE_LOG("cannot switch full screen: %s", SDL_GetError());
}

bool SdlWindow::isFullscreen() const {
    // SDL's flags know nothing of a window that merely covers the screen, hence the separate
    // member.
    return m_coveringScreen ||
           (SDL_GetWindowFlags(getNativeWindow()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::coverScreen() {
    SDL_Rect screen{};
    // Bounds are read before anything changes, so a failure leaves the window as it was. A second
    // display at 1920,0 of 1280x1024 puts the window at 1920,0 with that size.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(getNativeWindow()), &screen) != 0) {
        ENGINE_LOG("cannot switch full screen: %s", SDL_GetError());
        return;
    }
    rememberWindowedPlace();
    SDL_SetWindowBordered(getNativeWindow(), SDL_FALSE);
    SDL_SetWindowPosition(getNativeWindow(), screen.x, screen.y);
    SDL_SetWindowSize(getNativeWindow(), screen.w, screen.h);
    m_coveringScreen = true;
}

void SdlWindow::rememberWindowedPlace() { m_windowedPlace = currentPlace(); }

WindowPlace SdlWindow::currentPlace() const {
    WindowPlace place;
    SDL_GetWindowPosition(getNativeWindow(), &place.x, &place.y);
    SDL_GetWindowSize(getNativeWindow(), &place.width, &place.height);
    // SDL's idea lags a move or resize made from outside the program until its event is read,
    // which a run ended at once never does; X knows.
    if (const auto root = X11Desktop::rootPlace(getNativeWindow()))
        return {root->x, root->y, root->width, root->height};
    // Off X, or when the server gives no answer, SDL's figures stand.
    return place;
}

WindowPlace SdlWindow::getWindowedPlace() const { return isFullscreen() ? m_windowedPlace : currentPlace(); }

// The place is applied as given, without asking fitsOn. setFullscreen notes the window's current
// place itself, so the asked-for place has to be written after that call or it would be
// overwritten.
void SdlWindow::restore(const std::optional<WindowPlace>& place, bool fullscreen) {
    if (place && !isFullscreen()) {
        SDL_SetWindowSize(getNativeWindow(), place->width, place->height);
        SDL_SetWindowPosition(getNativeWindow(), place->x, place->y);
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
        // A display whose bounds cannot be read is skipped, so positions in the result need not
        // match SDL's display indices.
        if (SDL_GetDisplayBounds(i, &rect) == 0) bounds.push_back({rect.x, rect.y, rect.w, rect.h});
    }
    return bounds;
}

// Relies on the place coverScreen noted before it moved the window.
void SdlWindow::uncoverScreen() {
    m_coveringScreen = false;
    SDL_SetWindowBordered(getNativeWindow(), SDL_TRUE);
    SDL_SetWindowSize(getNativeWindow(), m_windowedPlace.width, m_windowedPlace.height);
    SDL_SetWindowPosition(getNativeWindow(), m_windowedPlace.x, m_windowedPlace.y);
}

void SdlWindow::setIcon(const Image& icon) {
    if (icon.isEmpty()) return;
    // The surface borrows the icon's pixels, four bytes each, so a 64-pixel-wide icon has rows of
    // 256 bytes. SDL keeps its own copy of the icon, and freeing the surface leaves the borrowed
    // pixels alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.getPixels().data()), icon.getWidth(),
                                           icon.getHeight(), 32, icon.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ENGINE_LOG("cannot use the window icon: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(getNativeWindow(), surface);
    SDL_FreeSurface(surface);
}

}  // namespace engine
