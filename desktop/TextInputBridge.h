#pragma once

namespace engine {
class EventDispatcher;
class EventListenerKeyboard;
}  // namespace engine

// Carries typed text from the window to the text field being edited, and turns the system's
// text input on and off as fields attach and detach.
class TextInputBridge {
public:
    explicit TextInputBridge(engine::EventDispatcher* dispatcher);
    ~TextInputBridge();
    TextInputBridge(const TextInputBridge&) = delete;
    TextInputBridge& operator=(const TextInputBridge&) = delete;

private:
    engine::EventDispatcher* m_dispatcher;
    engine::EventListenerKeyboard* m_listener;
};
