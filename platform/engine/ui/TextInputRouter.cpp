/*
 * Forwards keyboard input to the single attached field and tells the desktop's hook when a field
 * gains or loses the keyboard. The shared state is one pointer, which attached() and detached()
 * change and the other calls read.
 */
#include "engine/ui/TextInputRouter.h"

#include "engine/ui/TextField.h"

namespace engine {
namespace {
// Does not own the field, so a field has to be detached before it is destroyed.
TextField* g_attached = nullptr;

TextInputRouter::KeyboardHook& hookSlot() {
    static TextInputRouter::KeyboardHook hook;
    return hook;
}
}  // namespace

void TextInputRouter::setKeyboardHook(KeyboardHook hook) { hookSlot() = std::move(hook); }

TextField* TextInputRouter::getAttachedField() { return g_attached; }

bool TextInputRouter::insertText(const std::string& utf8) {
    if (!g_attached) return false;
    g_attached->insertText(utf8);
    return true;
}

bool TextInputRouter::deleteBackward() {
    if (!g_attached) return false;
    g_attached->deleteBackward();
    return true;
}

void TextInputRouter::detach() {
    if (g_attached) g_attached->detachWithIME();
}

void TextInputRouter::attached(TextField* field) {
    if (g_attached == field) return;
    // The pointer still names the old field here, so a detached() call made in response passes its
    // check and reports false before the true below.
    if (g_attached) g_attached->detachWithIME();
    g_attached = field;
    if (auto& hook = hookSlot()) hook(true);
}

void TextInputRouter::detached(TextField* field) {
    // A late call from a field that has already been replaced must not detach its successor.
    if (g_attached != field) return;
    g_attached = nullptr;
    if (auto& hook = hookSlot()) hook(false);
}

}  // namespace engine
