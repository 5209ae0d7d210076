#pragma once
#include <functional>
#include <vector>

#include "engine/input/EventKeyboard.h"

namespace engine {
class Node;
}

// Drives a row of a screen's buttons with the arrow keys and Enter: the arrows move a focus
// (the focused entry's node grows a little), Enter presses the focused entry, or the first
// one when nothing has the focus yet. A menu laid out by place moves its focus to the nearest
// entry in the direction of the arrow, as the entries' nodes stand on the screen.
class KeyboardMenu {
public:
    struct Entry {
        int tag;
        engine::Node* mark;  // what grows while the entry has the focus; not owned
    };
    using Press = std::function<void(int tag)>;

    void setEntries(std::vector<Entry> entries, Press press);
    // The arrows follow the entries' places on the screen instead of their order.
    void setByPlace(bool byPlace) { movesByPlace = byPlace; }
    // Puts the focus on the entry of that tag, if there is one.
    void focusOn(int tag);
    // True when the key was the menu's (an arrow or Enter).
    bool handle(engine::EventKeyboard::KeyCode key);
    // The tag of the focused entry, or -1.
    int focusedTag() const;
    void clearFocus();

private:
    void moveFocus(int step);
    // The nearest entry from the focus in the direction (dx, dy), or the focus itself.
    int neighbourToward(float dx, float dy) const;
    void moveToward(float dx, float dy);
    void mark(int index, bool on);

    std::vector<Entry> entries;
    Press press;
    int focus = -1;
    bool movesByPlace = false;
};
