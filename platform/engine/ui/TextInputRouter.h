#pragma once
#include <functional>
#include <string>

namespace engine {

class TextField;

// Where typed text goes: the one text field attached to the keyboard. The desktop forwards
// its text-input events here and shows or hides its input method through the hook.
class TextInputRouter {
public:
    using KeyboardHook = std::function<void(bool shown)>;

    // The desktop starts and stops the system's text input here (SDL_StartTextInput ...).
    static void setKeyboardHook(KeyboardHook hook);
    static TextField* getAttachedField();
    // False when no field is attached (the key or text then goes elsewhere).
    static bool insertText(const std::string& utf8);
    static bool deleteBackward();
    // Detaches whatever field is attached.
    static void detach();

private:
    friend class TextField;
    static void attached(TextField* field);
    static void detached(TextField* field);
};

}  // namespace engine
