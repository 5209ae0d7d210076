/*
 * Checks how a keyboard menu moves its focus, presses entries and refuses keys, without running a
 * scene. The fixture gives the menu three bare nodes and a callback that collects the pressed
 * tags. Focus is read in two ways that must agree: the tag the menu reports and the node that has
 * grown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/GUI/KeyboardMenu.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

class KeyboardMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<KeyboardMenu::Entry> entries;
        // The tags become 10, 20 and 30, so a mix-up between a tag and an index shows up in the
        // results.
        for (int tag = 1; tag <= 3; ++tag) {
            // The RefPtr keeps its own reference, which is what keeps the node alive once the pool
            // is drained below.
            nodes.emplace_back(engine::Node::create());
            entries.push_back({tag * 10, nodes.back().get()});
        }
        menu.setEntries(entries, [this](int tag) { pressed.push_back(tag); });
        // No frame runs here to let go of the pool's hold on the nodes.
        engine::AutoreleasePool::getInstance().drain();
    }

    // The tags of the entries that have grown (at most one may).
    std::vector<int> marked() const {
        std::vector<int> tags;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i]->getScale() > 1.0f) tags.push_back(static_cast<int>(i + 1) * 10);
        return tags;
    }

    std::vector<engine::RefPtr<engine::Node>> nodes;
    KeyboardMenu menu;
    std::vector<int> pressed;
};

TEST_F(KeyboardMenuTest, ArrowsMoveOneFocusAroundTheRowBothWays) {
    const struct {
        std::vector<Key> keys;
        int focused;
    } cases[] = {
        {{}, -1},
        {{Key::KEY_RIGHT_ARROW}, 10},
        {{Key::KEY_LEFT_ARROW}, 30},
        {{Key::KEY_RIGHT_ARROW, Key::KEY_RIGHT_ARROW, Key::KEY_RIGHT_ARROW, Key::KEY_RIGHT_ARROW}, 10},
        {{Key::KEY_DOWN_ARROW, Key::KEY_UP_ARROW, Key::KEY_UP_ARROW}, 20},
        {{Key::KEY_TAB, Key::KEY_TAB}, 20},
    };
    for (const auto& c : cases) {
        // All cases share one menu, so each must start without a focus. Four rights then go 10,
        // 20, 30 and wrap to 10, while down, up, up goes 10, 30, 20.
        menu.clearFocus();
        for (Key key : c.keys) EXPECT_TRUE(menu.handle(key));
        EXPECT_EQ(menu.focusedTag(), c.focused);
        EXPECT_EQ(marked(), c.focused < 0 ? std::vector<int>{} : std::vector<int>{c.focused});
    }
}

TEST_F(KeyboardMenuTest, EnterPressesTheFocusedEntryOrTheFirstAndOtherKeysAreNotTaken) {
    EXPECT_TRUE(menu.handle(Key::KEY_ENTER));
    // Left lands on 30 whether Enter left the focus unset or on the first entry, so the test does
    // not depend on which.
    menu.handle(Key::KEY_LEFT_ARROW);
    EXPECT_TRUE(menu.handle(Key::KEY_ENTER));
    EXPECT_EQ(pressed, (std::vector<int>{10, 30}));
    for (Key key : {Key::KEY_P, Key::KEY_SPACE, Key::KEY_BACK, Key::KEY_H}) EXPECT_FALSE(menu.handle(key));
    EXPECT_EQ(pressed.size(), 2u);
}

TEST(KeyboardMenuEmpty, TakesNoKey) {
    KeyboardMenu menu;
    EXPECT_FALSE(menu.handle(Key::KEY_ENTER));
    EXPECT_FALSE(menu.handle(Key::KEY_RIGHT_ARROW));
    EXPECT_EQ(menu.focusedTag(), -1);
}

}  // namespace
