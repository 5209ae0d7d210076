/*
 * Sorts SDL events by type and, while a sink is set, passes them on as touches, key codes or text.
 * The handlers share m_mouseDown: a left press on the picture sets it, motion is forwarded only
 * while it is set, and the release or cancelTouch clears it. Window points go through the
 * placement given at construction, and only a press uses the form that can answer with nothing.
 */
#include "engine/window/SdlInputTranslator.h"

#include <SDL.h>

namespace engine {
namespace {
Vec2 pointOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
}  // namespace

// Keys not listed become KEY_OTHER, so the sink still hears of them. key() replaces some of these
// codes: Escape goes out as KEY_BACK, and so does Backspace unless the sink wants text.
EventKeyboard::KeyCode SdlInputTranslator::keyCodeOf(int sdlKey) {
    using Key = EventKeyboard::KeyCode;
    switch (sdlKey) {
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

// True means the event type belongs here, not that the sink received anything: motion without a
// touch is still true.
bool SdlInputTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: mouseDown(event); return true;
        case SDL_MOUSEMOTION:
            // A touch under way follows the mouse onto the bars, held at the picture's edge.
            if (m_mouseDown && m_sink)
                m_sink->touchMoved(m_placement.toPictureClamped(pointOf(event.motion.x, event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP: mouseUp(event); return true;
        case SDL_KEYDOWN: key(event, true); return true;
        case SDL_KEYUP: key(event, false); return true;
        case SDL_TEXTINPUT:
            if (m_sink) m_sink->text(event.text.text);
            return true;
        default: return false;
    }
}

void SdlInputTranslator::mouseDown(const SDL_Event& event) {
    // A finger on a touch screen arrives as the left button too (SDL's touch mouse), so it makes
    // the same single touch; raw finger events are not handled besides. A press on a bar
    // touches nothing.
    if (event.button.button != SDL_BUTTON_LEFT || m_mouseDown || !m_sink) return;
    const auto picture = m_placement.toPicture(pointOf(event.button.x, event.button.y));
    // m_mouseDown stays false here, so the motion and release after a press on a bar send no
    // touch.
    if (!picture) return;
    m_mouseDown = true;
    m_sink->touchBegan(*picture);
}

void SdlInputTranslator::mouseUp(const SDL_Event& event) {
    if (!m_sink) return;
    if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
        // Cleared before the sink is called, so a cancelTouch made from inside touchEnded finds no
        // touch to cancel.
        m_mouseDown = false;
        m_sink->touchEnded(m_placement.toPictureClamped(pointOf(event.button.x, event.button.y)));
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        m_sink->secondaryClick(m_placement.toPictureClamped(pointOf(event.button.x, event.button.y)));
    }
}

void SdlInputTranslator::key(const SDL_Event& event, bool pressed) {
    const SDL_Keycode key = event.key.keysym.sym;
    // Backspace repeats pass this line so that holding it keeps deleting text.
    if (!m_sink || (event.key.repeat && key != SDLK_BACKSPACE)) return;
    EventKeyboard::KeyCode code = keyCodeOf(key);
    if (key == SDLK_z && (event.key.keysym.mod & KMOD_CTRL)) code = EventKeyboard::KeyCode::KEY_UNDO;
    // The desktop's back key, unless Backspace is deleting typed text.
    const bool backspaceEdits = key == SDLK_BACKSPACE && m_sink->wantsText();
    if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE) && !backspaceEdits) {
        // Only a Backspace repeat gets this far; dropping it makes a held key a single back press.
        if (event.key.repeat) return;
        code = EventKeyboard::KeyCode::KEY_BACK;
    }
    m_sink->key(code, pressed);
}

void SdlInputTranslator::cancelTouch() {
    if (!m_mouseDown) return;
    m_mouseDown = false;
    if (m_sink) m_sink->touchCancelled();
}

void SdlInputTranslator::followTextInput() {
    // A missing sink counts as not wanting text. SDL is called only when the answer changes, so
    // calling this repeatedly is cheap.
    const bool wanted = m_sink && m_sink->wantsText();
    if (wanted == m_textInputOn) return;
    m_textInputOn = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine
