/*
 * Opens a resizable SDL window, gives it a renderer and turns SDL events into touches, keys, text
 * and callbacks. A mouse point goes from window coordinates to output pixels, through the
 * letterbox to picture pixels, and then to the director's frame and design coordinates.
 * m_mouseDown keeps the mouse to one touch at a time, while m_minimised pairs the background and
 * foreground callbacks and holds back presenting. Full screen is either granted by the window
 * manager or imitated by covering the display, and m_coveringScreen remembers which way must be
 * undone.
 */
#include "engine/render/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WindowRenderDevice.h"

namespace engine {
namespace {
// Handed to touch as a plain int; a value it has no case for is dispatched as a cancelled touch.
enum TouchPhase { kBegan, kMoved, kEnded, kCancelled };

Vec2 pointOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Both Enter keys give one code, and a key not listed gives KEY_OTHER. handleKey replaces the
// result for Ctrl+Z and for the back keys.
EventKeyboard::KeyCode keyCodeOf(SDL_Keycode key) {
    using Key = EventKeyboard::KeyCode;
    switch (key) {
        case SDLK_ESCAPE: return Key::KEY_ESCAPE;
        case SDLK_BACKSPACE: return Key::KEY_BACKSPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::KEY_ENTER;
        case SDLK_SPACE: return Key::KEY_SPACE;
        case SDLK_TAB: return Key::KEY_TAB;
        case SDLK_LEFT: return Key::KEY_LEFT_ARROW;
        case SDLK_RIGHT: return Key::KEY_RIGHT_ARROW;
        case SDLK_UP: return Key::KEY_UP_ARROW;
        case SDLK_DOWN: return Key::KEY_DOWN_ARROW;
        case SDLK_F11: return Key::KEY_F11;
        case SDLK_MENU: return Key::KEY_MENU;
        case SDLK_p: return Key::KEY_P;
        case SDLK_h: return Key::KEY_H;
        case SDLK_s: return Key::KEY_S;
        case SDLK_u: return Key::KEY_U;
        case SDLK_F5: return Key::KEY_F5;
        case SDLK_n: return Key::KEY_N;
        default: return Key::KEY_OTHER;
    }
}

bool askedForDriver() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not set.
    return driver && *driver;
}

bool invisibleDriver(const char* name) {
    return name && (SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0);
}

// Without SDL_VIDEODRIVER, only an X or Wayland display makes a window someone sees.
bool displayAvailable() {
    // A driver named by the user is accepted without looking for a display, so an offscreen one
    // can still be chosen deliberately.
    if (askedForDriver()) return true;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = SDL_getenv(name); value && *value) return true;
    return false;
}

// A window manager announces itself on the root window; other video drivers always have one.
bool windowManagerRunning(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before filling the structure, so it must be set before the call
    // below.
    SDL_VERSION(&info.version);
    // When X11 is not in use, or SDL cannot tell, a window manager is assumed and setFullscreen
    // takes SDL's ordinary route.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // True means "do not create the atom": if no client has ever interned the name, no window
    // manager has announced itself.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &remaining, &data);
    // Success alone proves nothing, since the call also succeeds for a missing property, with type
    // None and count 0. One value of type window is required.
    const bool announced = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return announced;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int pictureWidth, int pictureHeight,
                                           std::string* error) {
    // Gives why a place to write when the caller passes no error string, so the failure paths need
    // no null test.
    std::string ignored;
    std::string& why = error ? *error : ignored;
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        why = "cannot open a window of " + std::to_string(pictureWidth) + "x" + std::to_string(pictureHeight);
        return nullptr;
    }
    if (!displayAvailable()) {
        why = kNoDisplay;
        return nullptr;
    }
    // On failure no SdlWindow exists yet, so nothing calls SDL_QuitSubSystem for an initialisation
    // that did not happen.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        ENGINE_LOG("cannot open a window: %s", SDL_GetError());
        why = kNoDisplay;
        return nullptr;
    }
    // From here each failing return destroys this object, whose destructor balances the
    // SDL_InitSubSystem above. That is why it is made before the remaining checks, and why the
    // destructor accepts a null window or renderer.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // SDL knows its current driver only after initialisation, so this cannot join the display
    // check above.
    if (!askedForDriver() && invisibleDriver(SDL_GetCurrentVideoDriver())) {
        // SDL fell back to a driver nobody sees: a window there would be an invisible run.
        why = kNoDisplay;
        return nullptr;
    }
    window->m_pictureWidth = pictureWidth;
    window->m_pictureHeight = pictureHeight;
    // The size is in window coordinates. With high DPI allowed the output may have more pixels
    // than that, which density measures.
    window->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pictureWidth,
                                        pictureHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_window) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* device = WindowRenderDevice::create(window->m_window);
    if (!device) {
        why = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    window->m_renderer = SdlRenderer::createForDevice(device, pictureWidth, pictureHeight);
    if (!window->m_renderer) {
        SDL_DestroyRenderer(device);
        why = "cannot draw into the window";
        return nullptr;
    }
    // SDL may have text input on from the start, while m_textInputOn begins false and pumpEvents
    // acts only on a change.
    SDL_StopTextInput();
    return window;
}

SdlWindow::~SdlWindow() {
    // The renderer may outlive the window (the director holds it): its device goes now.
    if (m_renderer) m_renderer->releaseDevice();
    if (m_window) SDL_DestroyWindow(m_window);
    // Balances the call in open, and comes last because destroying the window still needs the
    // video subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::pumpEvents() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Text input is switched before polling, and only when the dispatcher's state differs from
    // what SDL was last told. A change made by a handler during the loop takes effect at the next
    // call.
    if (dispatcher->isTextInputActive() != m_textInputOn) {
        m_textInputOn = dispatcher->isTextInputActive();
        if (m_textInputOn)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void SdlWindow::handleEvent(const SDL_Event& event) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            // SDL also sends SDL_QUIT when its last window is closed, so one click can bring both
            // this and the window's close event: onClose must bear being called twice.
            if (m_callbacks.onClose) m_callbacks.onClose();
            break;
        case SDL_WINDOWEVENT: handleWindowEvent(event); break;
        case SDL_MOUSEBUTTONDOWN:
            // A finger on a touch screen arrives as the left button too (SDL's touch mouse), so
            // it makes the same single touch; raw finger events are not handled besides.
            // A press on a bar touches nothing.
            if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                const auto picture = windowToPicture(pointOf(event.button.x, event.button.y));
                if (!picture) break;
                // Set only once the press has landed on the picture, so after a press on a bar the
                // motion and release that follow are ignored.
                m_mouseDown = true;
                touch(kBegan, *picture);
            }
            break;
        case SDL_MOUSEMOTION:
            // A touch under way follows the mouse onto the bars, held at the picture's edge.
            if (m_mouseDown) touch(kMoved, clampedToPicture(pointOf(event.motion.x, event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release on a bar still ends the touch, at the picture's nearest edge. If the touch
            // was already cancelled, m_mouseDown is false and the release is dropped.
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                touch(kEnded, clampedToPicture(pointOf(event.button.x, event.button.y)));
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                // A right click is reported as a key release, with no matching press.
                dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_SECONDARY_CLICK, false);
            }
            break;
        case SDL_KEYDOWN: handleKey(event, true); break;
        case SDL_KEYUP: handleKey(event, false); break;
        case SDL_TEXTINPUT: dispatcher->dispatchTextInput(event.text.text); break;
        default: break;
    }
}

void SdlWindow::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            if (m_callbacks.onClose) m_callbacks.onClose();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // A repeated minimise event must not call onEnterBackground twice.
            if (m_minimised) break;
            m_minimised = true;
            // The button's release may never reach a minimised window, so the touch is cancelled
            // now. Clearing the flag makes a late motion or release harmless.
            if (m_mouseDown) {
                m_mouseDown = false;
                Director::getInstance()->getEventDispatcher()->cancelAllTouches();
            }
            if (m_callbacks.onEnterBackground) m_callbacks.onEnterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // Invalidated even if the window was not minimised, since its contents may be lost in
            // any of these three cases.
            if (m_renderer) m_renderer->invalidate();
            // onEnterForeground is called only after a matching onEnterBackground; showing or
            // maximising an ordinary window stops here.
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
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may go to another window, which would leave the touch held down.
            if (m_mouseDown) {
                m_mouseDown = false;
                Director::getInstance()->getEventDispatcher()->cancelAllTouches();
            }
            break;
        default: break;
    }
}

void SdlWindow::handleKey(const SDL_Event& event, bool pressed) {
    const SDL_Keycode key = event.key.keysym.sym;
    // Held keys report once, except Backspace, which must go on deleting while text is edited.
    if (event.key.repeat && key != SDLK_BACKSPACE) return;
    // Press and release are both swallowed, so the dispatcher gets no F11 from here; only the
    // press toggles.
    if (key == SDLK_F11) {
        if (pressed) setFullscreen(!isFullscreen());
        return;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    EventKeyboard::KeyCode code = keyCodeOf(key);
    // Plain Z has no entry in keyCodeOf and stays KEY_OTHER.
    if (key == SDLK_z && (event.key.keysym.mod & KMOD_CTRL)) code = EventKeyboard::KeyCode::KEY_UNDO;
    // The desktop's back key, unless Backspace is deleting typed text.
    const bool backspaceEdits = key == SDLK_BACKSPACE && dispatcher->isTextInputActive();
    if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE) && !backspaceEdits) {
        // Backspace repeats passed the first test for the sake of editing; as the back key, a held
        // Backspace must act once.
        if (event.key.repeat) return;
        code = EventKeyboard::KeyCode::KEY_BACK;
    }
    dispatcher->dispatchKey(code, pressed);
}

void SdlWindow::touch(int phase, const Vec2& picture) {
    Director* director = Director::getInstance();
    // Picture pixels are frame pixels when the frame is the picture's size.
    const Size frame = director->getFrameSize();
    // Scales by the ratio of frame to picture: with a picture 800 wide and a frame 1600 wide, x =
    // 400 becomes 800. open refuses a picture size of zero, so the division is sound.
    const Vec2 framePixel(picture.x * frame.width / static_cast<float>(m_pictureWidth),
                          picture.y * frame.height / static_cast<float>(m_pictureHeight));
    const Vec2 location = director->convertFramePixelToDesign(framePixel);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    switch (phase) {
        case kBegan: dispatcher->dispatchTouchBegan(0, location); break;
        case kMoved: dispatcher->dispatchTouchMoved(0, location); break;
        case kEnded: dispatcher->dispatchTouchEnded(0, location); break;
        default: dispatcher->dispatchTouchCancelled(0, location); break;
    }
}

void SdlWindow::setFullscreen(bool fullscreen) {
    // Past this line the state really changes, so when m_coveringScreen is set the request can
    // only be to leave full screen.
    if (fullscreen == isFullscreen()) return;
    if (m_coveringScreen) {
        uncoverScreen();
        return;
    }
    // Full screen is the window manager's to grant; with none (a bare X server) the window
    // covers the screen itself.
    if (fullscreen && !windowManagerRunning(m_window)) {
        coverScreen();
        return;
    }
    // The desktop kind of full screen keeps the display's resolution and resizes the window
    // instead of switching the video mode.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        ENGINE_LOG("cannot switch full screen: %s", SDL_GetError());
}

bool SdlWindow::isFullscreen() const {
    // A window that covers the screen by itself carries no SDL full screen flag, so
    // m_coveringScreen has to be asked as well.
    return m_coveringScreen ||
           (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::coverScreen() {
    SDL_Rect screen{};
    // Asked before anything is changed: on failure the window keeps its border and place, and
    // m_coveringScreen stays false.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m_window), &screen) != 0) {
        ENGINE_LOG("cannot switch full screen: %s", SDL_GetError());
        return;
    }
    // Must come before the three calls below, which overwrite the place and size uncoverScreen
    // restores.
    rememberWindowedPlace();
    SDL_SetWindowBordered(m_window, SDL_FALSE);
    // Uses the display's own origin, so on a second display starting at x = 1920 the window moves
    // to 1920 and not to 0.
    SDL_SetWindowPosition(m_window, screen.x, screen.y);
    SDL_SetWindowSize(m_window, screen.w, screen.h);
    m_coveringScreen = true;
}

void SdlWindow::rememberWindowedPlace() {
    SDL_GetWindowPosition(m_window, &m_windowedPlace.x, &m_windowedPlace.y);
    SDL_GetWindowSize(m_window, &m_windowedPlace.w, &m_windowedPlace.h);
    // SDL's idea of where the window is can miss a move made from outside the program; X knows.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    int x = 0, y = 0;
    ::Window child = 0;
    // Translates the window's own corner (0, 0) into root window coordinates. If that fails, SDL's
    // position stands; the size is SDL's either way.
    if (XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
        m_windowedPlace.x = x;
        m_windowedPlace.y = y;
    }
}

// Relies on the place saved by coverScreen, so it is called only while m_coveringScreen is set.
void SdlWindow::uncoverScreen() {
    m_coveringScreen = false;
    SDL_SetWindowBordered(m_window, SDL_TRUE);
    SDL_SetWindowSize(m_window, m_windowedPlace.w, m_windowedPlace.h);
    SDL_SetWindowPosition(m_window, m_windowedPlace.x, m_windowedPlace.y);
}

// Output pixels per window unit, for each axis: a window of 800x600 with an output of 1600x1200
// gives (2, 2).
Vec2 SdlWindow::density() const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    if (m_renderer && m_renderer->getDevice())
        SDL_GetRendererOutputSize(m_renderer->getDevice(), &outputWidth, &outputHeight);
    // A size that is zero or unknown gives 1, which also keeps getPictureRect from dividing by
    // zero.
    if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(outputWidth) / windowWidth, static_cast<float>(outputHeight) / windowHeight};
}

Rect SdlWindow::getPictureRect() const {
    const Letterbox letterbox = m_renderer ? m_renderer->currentLetterbox() : Letterbox();
    const Vec2 scale = density();
    // The letterbox is in output pixels, so it is divided by the density: at density 2, a bar 200
    // pixels wide is 100 window units.
    return Rect(letterbox.x() / scale.x, letterbox.y() / scale.y, letterbox.width() / scale.x,
                letterbox.height() / scale.y);
}

std::optional<Vec2> SdlWindow::windowToPicture(const Vec2& point) const {
    if (!m_renderer) return std::nullopt;
    const Vec2 scale = density();
    // The reverse of getPictureRect: the point is multiplied up to output pixels before the
    // letterbox is asked. A point on a bar gives no value.
    return m_renderer->currentLetterbox().toPicture({point.x * scale.x, point.y * scale.y});
}

// For a touch already under way, which needs a position even off the picture. Without a renderer
// the point comes back unchanged.
Vec2 SdlWindow::clampedToPicture(const Vec2& point) const {
    if (!m_renderer) return point;
    const Vec2 scale = density();
    return m_renderer->currentLetterbox().toPictureClamped({point.x * scale.x, point.y * scale.y});
}

bool SdlWindow::present() {
    // False tells the caller that nothing was shown, for instance because the last endFrame kept
    // the old picture.
    if (!m_renderer || !m_renderer->getDevice() || m_minimised || !m_renderer->frameDrawn()) return false;
    m_renderer->presentTo(m_window);
    return true;
}

void SdlWindow::setIcon(const Image& icon) {
    if (icon.isEmpty()) return;
    // The surface borrows the icon's pixels without copying them, hence the const_cast and the row
    // length of width * 4 bytes. The icon must outlive the surface, which it does as both uses end
    // in this call.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.getPixels().data()), icon.getWidth(),
                                           icon.getHeight(), 32, icon.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ENGINE_LOG("cannot use the window icon: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(m_window, surface);
    // SDL keeps its own copy of the icon, so the surface can go at once; freeing it leaves the
    // borrowed pixels alone.
    SDL_FreeSurface(surface);
}

}  // namespace engine
