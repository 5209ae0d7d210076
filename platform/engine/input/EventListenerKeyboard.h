#pragma once
#include <functional>
#include <string>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

// Key presses and releases, and typed text (UTF-8) while text input is on.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
    std::function<void(const std::string&, Event*)> onTextInput;

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
