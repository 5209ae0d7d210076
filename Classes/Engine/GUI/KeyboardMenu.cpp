/*
 * Keeps an index into the entries, with -1 for no focus, and turns keys into moves of that index
 * or a press of an entry's tag. The nodes are borrowed: the focused one must still be alive
 * whenever the focus moves, is cleared or the entries are replaced.
 */
#include "Engine/GUI/KeyboardMenu.h"

#include <utility>

#include "engine/scene/Node.h"

namespace {
constexpr float kFocusScale = 1.12f;
}

void KeyboardMenu::setEntries(std::vector<Entry> newEntries, Press onPress) {
    // Must run before the move below, because it resets the scale of a node in the old list.
    clearFocus();
    entries = std::move(newEntries);
    press = std::move(onPress);
}

bool KeyboardMenu::handle(engine::EventKeyboard::KeyCode key) {
    using Key = engine::EventKeyboard::KeyCode;
    if (entries.empty()) return false;
    switch (key) {
        case Key::KEY_LEFT_ARROW:
        case Key::KEY_UP_ARROW: moveFocus(-1); return true;
        case Key::KEY_RIGHT_ARROW:
        case Key::KEY_DOWN_ARROW:
        case Key::KEY_TAB: moveFocus(1); return true;
        case Key::KEY_ENTER: {
            const int tag = entries[static_cast<size_t>(focus < 0 ? 0 : focus)].tag;
            if (press) press(tag);
            return true;
        }
        default: return false;
    }
}

int KeyboardMenu::focusedTag() const { return focus < 0 ? -1 : entries[static_cast<size_t>(focus)].tag; }

void KeyboardMenu::clearFocus() {
    mark(focus, false);
    focus = -1;
}

void KeyboardMenu::moveFocus(int step) {
    const int count = static_cast<int>(entries.size());
    // Adding count keeps the dividend from going negative: with 3 entries, stepping back from 0
    // gives (0 - 1 + 3) % 3 = 2. Without a focus, forward starts at 0 and backward at the last
    // entry. The count is not zero here, since handle returns early on an empty list.
    const int next = focus < 0 ? (step > 0 ? 0 : count - 1) : (focus + step + count) % count;
    mark(focus, false);
    focus = next;
    mark(focus, true);
}

void KeyboardMenu::mark(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    if (engine::Node* node = entries[static_cast<size_t>(index)].mark) node->setScale(on ? kFocusScale : 1.0f);
}
