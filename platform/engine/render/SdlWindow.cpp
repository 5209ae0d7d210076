#include "engine/render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {
enum TouchPhase { kBegan, kMoved, kEnded, kCancelled };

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
        default: return Key::KEY_OTHER;
    }
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        ENGINE_LOG("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->m_pictureWidth = pictureWidth;
    window->m_pictureHeight = pictureHeight;
    window->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pictureWidth,
                                        pictureHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_window) {
        ENGINE_LOG("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* device =
        SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!device) device = SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!device) {
        ENGINE_LOG("cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    window->m_renderer = SdlRenderer::createForDevice(device, pictureWidth, pictureHeight);
    if (!window->m_renderer) {
        SDL_DestroyRenderer(device);
        return nullptr;
    }
    SDL_StopTextInput();
    return window;
}

SdlWindow::~SdlWindow() {
    // The renderer may outlive the window (the director holds it): its device goes now.
    if (m_renderer) m_renderer->releaseDevice();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::pumpEvents() {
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

void SdlWindow::handleEvent(const SDL_Event& event) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            if (m_callbacks.onClose) m_callbacks.onClose();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A finger on a touch screen arrives as the left button too (SDL's touch mouse), so
            // it makes the same single touch; raw finger events are not handled besides.
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_mouseDown = true;
                touch(kBegan, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown) touch(kMoved, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                touch(kEnded, event.button.x, event.button.y);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_SECONDARY_CLICK, false);
            }
            break;
        case SDL_KEYDOWN:
            handleKey(event, true);
            break;
        case SDL_KEYUP:
            handleKey(event, false);
            break;
        case SDL_TEXTINPUT:
            dispatcher->dispatchTextInput(event.text.text);
            break;
        default:
            break;
    }
}

void SdlWindow::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            if (m_callbacks.onClose) m_callbacks.onClose();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (m_minimised) break;
            m_minimised = true;
            if (m_mouseDown) {
                m_mouseDown = false;
                Director::getInstance()->getEventDispatcher()->cancelAllTouches();
            }
            if (m_callbacks.onEnterBackground) m_callbacks.onEnterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (!m_minimised) break;
            m_minimised = false;
            if (m_callbacks.onEnterForeground) m_callbacks.onEnterForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (m_mouseDown) {
                m_mouseDown = false;
                Director::getInstance()->getEventDispatcher()->cancelAllTouches();
            }
            break;
        default:
            break;
    }
}

void SdlWindow::handleKey(const SDL_Event& event, bool pressed) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (event.key.repeat && key != SDLK_BACKSPACE) return;
    if (key == SDLK_F11) {
        if (pressed) setFullscreen(!isFullscreen());
        return;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    EventKeyboard::KeyCode code = keyCodeOf(key);
    if (key == SDLK_z && (event.key.keysym.mod & KMOD_CTRL)) code = EventKeyboard::KeyCode::KEY_UNDO;
    // The desktop's back key, unless Backspace is deleting typed text.
    const bool backspaceEdits = key == SDLK_BACKSPACE && dispatcher->isTextInputActive();
    if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE) && !backspaceEdits) {
        if (event.key.repeat) return;
        code = EventKeyboard::KeyCode::KEY_BACK;
    }
    dispatcher->dispatchKey(code, pressed);
}

void SdlWindow::touch(int phase, int x, int y) {
    const Vec2 picture = windowToPicture({static_cast<float>(x), static_cast<float>(y)});
    Director* director = Director::getInstance();
    // Picture pixels are frame pixels when the frame is the picture's size.
    const Size frame = director->getFrameSize();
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
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        ENGINE_LOG("cannot switch full screen: %s", SDL_GetError());
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

Rect SdlWindow::getPictureRect() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (width <= 0 || height <= 0) return Rect(0, 0, static_cast<float>(m_pictureWidth), static_cast<float>(m_pictureHeight));
    const float scale = std::min(static_cast<float>(width) / m_pictureWidth, static_cast<float>(height) / m_pictureHeight);
    const float w = m_pictureWidth * scale, h = m_pictureHeight * scale;
    return Rect((width - w) * 0.5f, (height - h) * 0.5f, w, h);
}

Vec2 SdlWindow::windowToPicture(const Vec2& point) const {
    const Rect picture = getPictureRect();
    if (picture.size.width <= 0 || picture.size.height <= 0) return point;
    const float scale = picture.size.width / m_pictureWidth;
    return {std::clamp((point.x - picture.origin.x) / scale, 0.0f, static_cast<float>(m_pictureWidth)),
            std::clamp((point.y - picture.origin.y) / scale, 0.0f, static_cast<float>(m_pictureHeight))};
}

void SdlWindow::present() {
    SDL_Renderer* device = m_renderer ? m_renderer->getDevice() : nullptr;
    if (!device || !m_renderer->getCanvas() || m_minimised) return;
    int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(device, &outputWidth, &outputHeight);
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    // The picture rectangle in output pixels (more than window points on a high-density screen).
    const Rect picture = getPictureRect();
    const float density = windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1.0f;
    const SDL_FRect destination{picture.origin.x * density, picture.origin.y * density, picture.size.width * density,
                                picture.size.height * density};
    SDL_SetRenderTarget(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
    SDL_SetRenderDrawColor(device, 0, 0, 0, 255);
    SDL_RenderClear(device);
    SDL_RenderCopyF(device, m_renderer->getCanvas(), nullptr, &destination);
    SDL_RenderPresent(device);
}

}  // namespace engine
