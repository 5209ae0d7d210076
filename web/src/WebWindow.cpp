#include "WebWindow.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WindowRenderDevice.h"

using engine::Director;
using engine::EventDispatcher;
using engine::EventKeyboard;
using engine::Vec2;

namespace {
enum TouchPhase { kBegan, kMoved, kEnded, kCancelled };

Vec2 pointOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

EventKeyboard::KeyCode keyCodeOf(SDL_Keycode key) {
    using Key = EventKeyboard::KeyCode;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::KEY_ENTER;
        case SDLK_SPACE: return Key::KEY_SPACE;
        case SDLK_TAB: return Key::KEY_TAB;
        case SDLK_LEFT: return Key::KEY_LEFT_ARROW;
        case SDLK_RIGHT: return Key::KEY_RIGHT_ARROW;
        case SDLK_UP: return Key::KEY_UP_ARROW;
        case SDLK_DOWN: return Key::KEY_DOWN_ARROW;
        case SDLK_MENU: return Key::KEY_MENU;
        case SDLK_p: return Key::KEY_P;
        case SDLK_h: return Key::KEY_H;
        case SDLK_s: return Key::KEY_S;
        case SDLK_u: return Key::KEY_U;
        default: return Key::KEY_OTHER;
    }
}

// A hidden tab is the desktop's minimised window: SDL's own events say nothing of it.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    SDL_Event notice{};
    notice.type = SDL_WINDOWEVENT;
    notice.window.event = event->hidden ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
    SDL_PushEvent(&notice);
    return EM_FALSE;
}
}  // namespace

std::unique_ptr<WebWindow> WebWindow::open(int pictureWidth, int pictureHeight, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot use the page's canvas: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<WebWindow> window(new WebWindow());
    window->m_pictureWidth = pictureWidth;
    window->m_pictureHeight = pictureHeight;
    // Resizable with the page's style sheet sizing the canvas: SDL then keeps the canvas's pixels
    // at its displayed size times the pixel ratio, through every resize and rotation.
    window->m_window = SDL_CreateWindow("Quorvel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, pictureWidth,
                                        pictureHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_window) {
        *error = std::string("cannot use the page's canvas: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* device = engine::WindowRenderDevice::create(window->m_window);
    if (!device) {
        *error = std::string("cannot draw with WebGL: ") + SDL_GetError();
        return nullptr;
    }
    window->m_renderer = engine::SdlRenderer::createForDevice(device, pictureWidth, pictureHeight);
    if (!window->m_renderer) {
        SDL_DestroyRenderer(device);
        *error = "cannot draw with WebGL";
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
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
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

void WebWindow::handleEvent(const SDL_Event& event) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (event.type) {
        case SDL_WINDOWEVENT: handleWindowEvent(event); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL turns the first finger on a touch screen into the left button and leaves
            // every other finger out, so two fingers never make two touches.
            if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                const auto picture = pageToPicture(pointOf(event.button.x, event.button.y));
                if (!picture) break;
                m_mouseDown = true;
                touch(kBegan, *picture);
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown) touch(kMoved, clampedToPicture(pointOf(event.motion.x, event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                touch(kEnded, clampedToPicture(pointOf(event.button.x, event.button.y)));
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_SECONDARY_CLICK, false);
            }
            break;
        case SDL_KEYDOWN: handleKey(event, true); break;
        case SDL_KEYUP: handleKey(event, false); break;
        case SDL_TEXTINPUT: dispatcher->dispatchTextInput(event.text.text); break;
        default: break;
    }
}

void WebWindow::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
            if (m_hidden) break;
            m_hidden = true;
            cancelTouch();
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
        case SDL_WINDOWEVENT_FOCUS_LOST: cancelTouch(); break;
        default: break;
    }
}

void WebWindow::cancelTouch() {
    if (!m_mouseDown) return;
    m_mouseDown = false;
    Director::getInstance()->getEventDispatcher()->cancelAllTouches();
}

void WebWindow::handleKey(const SDL_Event& event, bool pressed) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (event.key.repeat && key != SDLK_BACKSPACE) return;
    if (key == SDLK_F11) {
        if (pressed) toggleFullscreen();
        return;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    EventKeyboard::KeyCode code = keyCodeOf(key);
    if (key == SDLK_z && (event.key.keysym.mod & KMOD_CTRL)) code = EventKeyboard::KeyCode::KEY_UNDO;
    const bool backspaceEdits = key == SDLK_BACKSPACE && dispatcher->isTextInputActive();
    if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE) && !backspaceEdits) {
        if (event.key.repeat) return;
        code = EventKeyboard::KeyCode::KEY_BACK;
    }
    dispatcher->dispatchKey(code, pressed);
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

void WebWindow::touch(int phase, const Vec2& picture) {
    Director* director = Director::getInstance();
    const engine::Size frame = director->getFrameSize();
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
    m_renderer->presentTo(m_window);
    return true;
}
