#include <gtest/gtest.h>

#include <vector>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIHowToPlay.h"
#include "Game/GUI/GUIPause.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// Each key is pressed and released as the window passes it on, and the message it posts is read
// from the front of the queue before any frame runs it.
class GameKeysTest : public GameScreenFixture {
protected:
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static int postedBy(Key code) {
        dispatcher()->dispatchKey(code, true);
        dispatcher()->dispatchKey(code, false);
        const int posted = g_handlerMsg->getCurMsgId();
        g_handlerMsg->cleanup();
        return posted;
    }
    void closePausePanel() {
        const auto children = game()->getChildren();
        for (engine::Node* child : children)
            if (dynamic_cast<GUIPause*>(child)) child->removeFromParent();
    }
    static int rightClickAt(const engine::Vec2& world) {
        dispatcher()->dispatchKeyAt(Key::KEY_SECONDARY_CLICK, false, world);
        const int posted = g_handlerMsg->getCurMsgId();
        g_handlerMsg->cleanup();
        return posted;
    }
};

const struct {
    Key key;
    int posted;
} kPlayKeys[] = {{Key::KEY_N, ACTION_NEW_BOARD},
                 {Key::KEY_F5, ACTION_RESTART_LEVEL},
                 {Key::KEY_H, ACTION_HINT},
                 {Key::KEY_P, ACTION_PAUSE},
                 {Key::KEY_SPACE, ACTION_PAUSE}};

// In a game each key posts its action; in the menu, and while a panel lies over the game, none do.
TEST_F(GameKeysTest, PlayKeysPostTheirActionsOnlyInAnUncoveredGame) {
    g_userInfo->adNoticeShown = true;
    for (const auto& c : kPlayKeys) EXPECT_EQ(postedBy(c.key), -1) << "menu, key " << static_cast<int>(c.key);
    startMode(1);
    for (const auto& c : kPlayKeys) {
        EXPECT_EQ(postedBy(c.key), c.posted) << static_cast<int>(c.key);
        // The pause panel opened with the pause; it goes again for the next key.
        closePausePanel();
    }
    // A page that takes none of these keys itself.
    ASSERT_NE(GUIHowToPlay::showOver(game(), nullptr), nullptr);
    ASSERT_EQ(g_logic->getGameState(), PLAYING);
    ASSERT_TRUE(game()->isCovered());
    for (const auto& c : kPlayKeys) EXPECT_EQ(postedBy(c.key), -1) << "covered, key " << static_cast<int>(c.key);
}

// The right button takes back a chosen piece; with nothing chosen it marks every piece of the
// picture under it for a moment and posts nothing.
TEST_F(GameKeysTest, RightClickTakesBackAChoiceOrMarksThePicture) {
    startMode(0);
    const auto [a, b] = matchablePair();
    tapCell(a);
    ASSERT_TRUE(runUntil([this, a = a] { return selectedCells() == std::vector<int>{a}; }, 1.0f));
    EXPECT_EQ(rightClickAt(worldOf(b)), ACTION_CANCEL_CHOICE);
    // That cancel was taken off the queue: the same piece again takes the choice back.
    tapCell(a);
    ASSERT_TRUE(runUntil([] { return g_logic->getChosenCells().empty(); }, 1.0f));
    frames(1);
    const std::vector<int>& board = *g_logic->getBoard();
    std::vector<int> same;
    for (int cell = 0; cell < static_cast<int>(board.size()); ++cell)
        if (board[static_cast<size_t>(cell)] == board[static_cast<size_t>(b)]) same.push_back(cell);
    EXPECT_EQ(rightClickAt(worldOf(b)), -1);
    EXPECT_EQ(selectedCells(), same);
    seconds(1.5f);
    EXPECT_TRUE(selectedCells().empty());
    // Away from every piece it marks nothing.
    EXPECT_EQ(rightClickAt(worldOf(corridorCell())), -1);
    EXPECT_TRUE(selectedCells().empty());
}

}  // namespace
