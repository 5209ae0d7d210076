/*
 * Moves a focus among a list of entries by key and reports the chosen entry's tag through a
 * callback. A key press goes to handle, which steps through the list in order or, for a menu laid
 * out by place, compares the world positions of the entries' nodes. The focus is an index that is
 * either -1 or valid for the current list, and each change of it unmarks the old entry before
 * marking the new one.
 */
#include "Engine/GUI/KeyboardMenu.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/Node.h"

namespace {
constexpr float kFocusScale = 1.12f;
// How much a step sideways of the arrow's direction counts against a candidate, against a step along it.
constexpr float kSidewaysWeight = 2.0f;

// Gives the centre of the node in world coordinates, so that nodes under different parents can be
// compared.
engine::Vec2 placeOf(const engine::Node* node) {
    if (!node) return {};
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
}  // namespace

// The focus is cleared while the old list is still in place, because mark looks the index up in
// it. The focused entry's node must therefore still exist at this point.
void KeyboardMenu::setEntries(std::vector<Entry> newEntries, Press onPress) {
    clearFocus();
    entries = std::move(newEntries);
    press = std::move(onPress);
}

bool KeyboardMenu::handle(engine::EventKeyboard::KeyCode key) {
    using Key = engine::EventKeyboard::KeyCode;
    if (entries.empty()) return false;
    // Only the arrows differ in this mode; Tab and Enter fall through to the switch below.
    if (movesByPlace) {
        switch (key) {
            case Key::KEY_LEFT_ARROW: moveToward(-1, 0); return true;
            case Key::KEY_RIGHT_ARROW: moveToward(1, 0); return true;
            case Key::KEY_UP_ARROW: moveToward(0, 1); return true;
            case Key::KEY_DOWN_ARROW: moveToward(0, -1); return true;
            default: break;
        }
    }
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
    // With no focus, a step forward starts at the first entry and a step back at the last. Adding
    // count keeps the remainder from going negative: with 3 entries, focus 0 and step -1 give (0 -
    // 1 + 3) % 3 = 2.
    const int next = focus < 0 ? (step > 0 ? 0 : count - 1) : (focus + step + count) % count;
    mark(focus, false);
    focus = next;
    mark(focus, true);
}

// The first entry with the tag wins; an unknown tag leaves the focus where it was.
void KeyboardMenu::focusOn(int tag) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].tag != tag) continue;
        mark(focus, false);
        focus = static_cast<int>(i);
        mark(focus, true);
        return;
    }
}

void KeyboardMenu::moveToward(float dx, float dy) {
    const int next = focus < 0 ? 0 : neighbourToward(dx, dy);
    mark(focus, false);
    focus = next;
    mark(focus, true);
}

// Entries ahead of the focus in the arrow's direction compete; the one nearest along that
// direction wins, a step sideways counting double; on a tie the earlier entry wins.
int KeyboardMenu::neighbourToward(float dx, float dy) const {
    const engine::Vec2 from = placeOf(entries[static_cast<size_t>(focus)].mark);
    // Starting from the focus itself means the focus stays put when no entry qualifies.
    int best = focus;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t i = 0; i < entries.size(); ++i) {
        const engine::Node* node = entries[i].mark;
        if (static_cast<int>(i) == focus || !node || !node->isVisible()) continue;
        const engine::Vec2 to = placeOf(node);
        // For the right arrow (1, 0) and offsets from the focus, an entry at (100, 40) has along
        // 100 and sideways 40, so it costs 100 + 2 * 40 = 180 and loses to one at (150, 0), which
        // costs 150.
        const float along = (to.x - from.x) * dx + (to.y - from.y) * dy;
        const float sideways = std::fabs((to.x - from.x) * dy - (to.y - from.y) * dx);
        // Only what lies within 45 degrees of the arrow: a button beside the focus is not above it.
        if (along <= 0.5f || sideways > along) continue;
        const float cost = along + kSidewaysWeight * sideways;
        if (cost < bestCost) {
            bestCost = cost;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The range check lets callers pass -1 for no focus. The scale is set outright, so an unmarked
// node ends at 1 whatever scale it had before.
void KeyboardMenu::mark(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    if (engine::Node* node = entries[static_cast<size_t>(index)].mark) node->setScale(on ? kFocusScale : 1.0f);
}
