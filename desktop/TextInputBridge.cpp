/*
 * Links keyboard events to the text input router for as long as the object lives. The router's
 * hook and the listener both depend on the dispatcher, so it must outlive the bridge.
 */
#include "TextInputBridge.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/ui/TextInputRouter.h"

namespace {
// Ahead of every other keyboard listener, so a field being edited gets its keys first.
constexpr int kTextInputPriority = -1000;
}  // namespace

TextInputBridge::TextInputBridge(engine::EventDispatcher* dispatcher)
    : m_dispatcher(dispatcher), m_listener(engine::EventListenerKeyboard::create()) {
    engine::TextInputRouter::setKeyboardHook([dispatcher](bool shown) { dispatcher->setTextInputActive(shown); });
    m_listener->onTextInput = [](const std::string& text, engine::Event*) {
        engine::TextInputRouter::insertText(text);
    };
    // Only backspace is handled as a key; typed characters arrive through onTextInput.
    m_listener->onKeyPressed = [](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACKSPACE) engine::TextInputRouter::deleteBackward();
    };
    m_dispatcher->addEventListenerWithFixedPriority(m_listener, kTextInputPriority);
}

TextInputBridge::~TextInputBridge() {
    // The hook holds the dispatcher's pointer, so it is cleared to keep the router from calling it
    // later.
    engine::TextInputRouter::setKeyboardHook({});
    m_dispatcher->removeEventListener(m_listener);
}
