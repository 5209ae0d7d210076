/*
 * Owns an SDL window with its renderer, sorts SDL events into callbacks and input, and converts
 * points between window and picture coordinates. startVideo, openWindow and openRenderer must run
 * in that order, as each needs what the one before set up. From then on pumpEvents empties the
 * event queue and present shows drawn frames. The two are linked by m_hidden, which window events
 * set and clear and which holds back presenting.
 */
#include "engine/window/PictureWindow.h"

#include <SDL.h>

#include "engine/input/InputSink.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {
// Calling an empty std::function throws, so callbacks that were not set are skipped.
void notify(const std::function<void()>& callback) {
    if (callback) callback();
}

// The window's contents are gone or in the wrong place: the next frame draws them again.
bool losesContents(unsigned what) {
    switch (what) {
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: return true;
        default: return false;
    }
}
}  // namespace

// The two lambdas capture `this`, so they are valid only while this object stays at its address.
PictureWindow::PictureWindow(Hiding hiding)
    : m_hiding(hiding),
      m_input({[this](const Vec2& point) { return windowToPicture(point); },
               [this](const Vec2& point) { return clampedToPicture(point); }}) {}

PictureWindow::~PictureWindow() {
    // The renderer may outlive the window (the director holds it): its device goes now.
    if (m_renderer) m_renderer->releaseDevice();
    // Goes after the device that draws into it and before the video subsystem it depends on.
    if (m_window) SDL_DestroyWindow(m_window);
    // SDL counts subsystem starts, so a quit without a successful startVideo would take away
    // another user's start.
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Result<void> PictureWindow::startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Failure{SDL_GetError()};
    m_videoStarted = true;
    return {};
}

Result<void> PictureWindow::openWindow(const std::string& title, PictureSize picture) {
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.width,
                                picture.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) return Failure{SDL_GetError()};
    // Desktop SDL can start with text input already active; it stays off until something asks for
    // it.
    SDL_StopTextInput();
    return {};
}

Result<void> PictureWindow::openRenderer(PictureSize picture, bool hardwareOpenGlPossible) {
    m_renderer = SdlRenderer::createForWindow(m_window, picture.width, picture.height, hardwareOpenGlPossible);
    if (!m_renderer) return Failure{SDL_GetError()};
    return {};
}

void PictureWindow::pumpEvents() {
    m_input.followTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

// Each event goes to one handler only. F11 is taken out before the input sees it.
void PictureWindow::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        notify(m_callbacks.onClose);
    } else if (event.type == SDL_WINDOWEVENT) {
        handleWindowEvent(event);
    } else if (!handleFullscreenKey(event)) {
        m_input.handle(event);
    }
}

bool PictureWindow::handleFullscreenKey(const SDL_Event& event) {
    if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) || event.key.keysym.sym != SDLK_F11) return false;
    // Repeats are ignored, or holding the key would flip the mode back and forth. They still count
    // as handled, as does the release, so the input gets no half of the key press.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) toggleFullscreen();
    return true;
}

// The checks are not exclusive: when minimising counts as hiding, a restore event both invalidates
// the picture and reveals the window.
void PictureWindow::handleWindowEvent(const SDL_Event& event) {
    const unsigned what = event.window.event;
    // SDL normally also sends SDL_QUIT when the last window closes, so onClose can be called twice
    // for one close.
    if (what == SDL_WINDOWEVENT_CLOSE) notify(m_callbacks.onClose);
    // The release may go to another window, which would leave the touch held down.
    if (what == SDL_WINDOWEVENT_FOCUS_LOST) m_input.cancelTouch();
    if (hides(what)) hide();
    if (losesContents(what) && m_renderer) m_renderer->invalidate();
    if (reveals(what)) reveal();
}

// Only one event counts in each mode. Unless the mode is Minimised, a minimised window still
// counts as shown.
bool PictureWindow::hides(unsigned what) const {
    return what == (m_hiding == Hiding::Minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_HIDDEN);
}

bool PictureWindow::reveals(unsigned what) const {
    if (what == SDL_WINDOWEVENT_SHOWN) return true;
    // A minimised window comes back restored, or maximised.
    return m_hiding == Hiding::Minimised && (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_MAXIMIZED);
}

void PictureWindow::hide() {
    if (m_hidden) return;
    // Set before the callback runs, so a present() made from inside it already shows nothing. The
    // guard above keeps repeated events from announcing the background twice.
    m_hidden = true;
    m_input.cancelTouch();
    notify(m_callbacks.onEnterBackground);
}

void PictureWindow::reveal() {
    if (!m_hidden) return;
    m_hidden = false;
    notify(m_callbacks.onEnterForeground);
}

// Returns whether a frame was shown. The renderer is tested first because the later tests call
// into it.
bool PictureWindow::present() {
    if (!m_renderer || !m_renderer->getDevice() || m_hidden || !m_renderer->frameDrawn()) return false;
    m_renderer->present();
    return true;
}

// Output pixels per window unit on each axis: a 1280x720 window with a 2560x1440 output gives {2,
// 2}.
Vec2 PictureWindow::density() const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    if (m_renderer && m_renderer->getDevice())
        SDL_GetRendererOutputSize(m_renderer->getDevice(), &outputWidth, &outputHeight);
    // Sizes stay 0 without a device. A factor of 1 then avoids dividing by zero here and in the
    // callers.
    if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(outputWidth) / windowWidth, static_cast<float>(outputHeight) / windowHeight};
}

// The letterbox is in output pixels, so it is divided by the density: an x of 200 at density 2
// becomes 100.
Rect PictureWindow::getPictureRect() const {
    const Letterbox letterbox = m_renderer ? m_renderer->currentLetterbox() : Letterbox();
    const Vec2 scale = density();
    return Rect(letterbox.x() / scale.x, letterbox.y() / scale.y, letterbox.width() / scale.x,
                letterbox.height() / scale.y);
}

std::optional<Vec2> PictureWindow::windowToPicture(const Vec2& point) const {
    if (!m_renderer) return std::nullopt;
    // The point is scaled up to output pixels first, since the letterbox works in those.
    const Vec2 scale = density();
    return m_renderer->currentLetterbox().toPicture({point.x * scale.x, point.y * scale.y});
}

Vec2 PictureWindow::clampedToPicture(const Vec2& point) const {
    if (!m_renderer) return point;
    const Vec2 scale = density();
    return m_renderer->currentLetterbox().toPictureClamped({point.x * scale.x, point.y * scale.y});
}

// Goes from picture to window: with the box at x 200, a box scale of 2 and density 2, picture x 50
// becomes (200 + 100) / 2 = 150.
Vec2 PictureWindow::pictureToWindow(const Vec2& picture) const {
    if (!m_renderer) return picture;
    const Letterbox box = m_renderer->currentLetterbox();
    const Vec2 scale = density();
    return {(static_cast<float>(box.x()) + picture.x * box.scaleX()) / scale.x,
            (static_cast<float>(box.y()) + picture.y * box.scaleY()) / scale.y};
}

}  // namespace engine
