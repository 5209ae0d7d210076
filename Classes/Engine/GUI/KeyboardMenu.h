#pragma once
#include <functional>
#include <vector>

#include "engine/input/EventKeyboard.h"

namespace engine {
class Node;
}

// Drives a row of a screen's buttons with the arrow keys and Enter: the arrows move a focus
// (the focused entry's node grows a little), Enter presses the focused entry, or the first
// one when nothing has the focus yet.
class KeyboardMenu {
public:
    struct Entry {
        int tag;
        engine::Node* mark;  // what grows while the entry has the focus; not owned
    };
    using Press = std::function<void(int tag)>;

    void setEntries(std::vector<Entry> entries, Press press);
    // True when the key was the menu's (an arrow or Enter).
    bool handle(engine::EventKeyboard::KeyCode key);
    // The tag of the focused entry, or -1.
    int focusedTag() const;
    void clearFocus();

private:
    void moveFocus(int step);
    void mark(int index, bool on);

    std::vector<Entry> entries;
    Press press;
    int focus = -1;
};
