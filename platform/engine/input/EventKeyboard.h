#pragma once
#include "engine/base/Geometry.h"
#include "engine/input/Event.h"

namespace engine {

// A key going down or up.
class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE,
        KEY_BACK,  // the device's back key: Escape and Backspace on the desktop
        KEY_ESCAPE,
        KEY_BACKSPACE,
        KEY_ENTER,
        KEY_SPACE,
        KEY_TAB,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_F11,
        KEY_MENU,
        KEY_P,
        KEY_H,
        KEY_SECONDARY_CLICK,  // the right mouse button released: "cancel" where a phone has no key
        KEY_S,
        KEY_U,
        KEY_UNDO,  // Ctrl+Z on the desktop
        KEY_F5,
        KEY_N,
        KEY_OTHER,
    };

    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), m_key(key), m_pressed(pressed) {}
    // A key that happened at a place of the picture (a right click), in design coordinates.
    EventKeyboard(KeyCode key, bool pressed, const Vec2& location)
        : Event(Type::KEYBOARD), m_key(key), m_pressed(pressed), m_location(location), m_hasLocation(true) {}
    KeyCode getKeyCode() const { return m_key; }
    bool isPressed() const { return m_pressed; }
    bool hasLocation() const { return m_hasLocation; }
    const Vec2& getLocation() const { return m_location; }

private:
    KeyCode m_key;
    bool m_pressed;
    Vec2 m_location;
    bool m_hasLocation = false;
};

}  // namespace engine
