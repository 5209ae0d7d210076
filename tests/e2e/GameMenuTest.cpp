/*
 * Checks that the menu's cards and switches come and go with the game's state, and that the
 * keyboard alone can start a mode. The tests act through taps, keys and the message queue, then
 * run frames until the cards rest. Only then do they read visibility, since a card still in motion
 * has not reached its final state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GameMenu.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "engine/ui/Button.h"

namespace {

class GameMenuTest : public GameScreenFixture {
protected:
    void post(int id) { game()->updateByAction(id, nullptr); }
    // A card counts as settled once none of its actions is running; one moving card out of the
    // three is enough to answer false.
    bool cardsSettled() const {
        for (engine::Button* card : {menu()->getClassicButton(), menu()->getLevelButton(), menu()->getTopButton()})
            if (card->getNumberOfRunningActions() > 0) return false;
        return true;
    }
    GameMenu* menu() const { return game()->getMenu(); }
    bool switchesShown() const {
        return menu()->getRelaxedButton()->isVisible() && menu()->getStatisticsButton()->isVisible() &&
               menu()->getUnsolvableDealsButton()->isVisible();
    }
};

// The cards leave with the logic's ready message and come back with the way back to the menu;
// the switches stand on the menu only.
TEST_F(GameMenuTest, CardsAndSwitchesFollowTheMenusMessages) {
    launch();
    ASSERT_TRUE(runUntil([this] { return cardsSettled(); }));
    frames(1);
    EXPECT_TRUE(switchesShown());
    EXPECT_TRUE(menu()->getLevelButton()->isVisible());

    startMode(0);
    ASSERT_TRUE(runUntil([this] { return cardsSettled(); }));
    EXPECT_FALSE(menu()->getLevelButton()->isVisible());
    EXPECT_FALSE(menu()->getRelaxedButton()->isVisible());

    // Quitting goes through the queue, so frames have to run before the logic reaches IDLE. The
    // cards are waited for separately afterwards.
    g_handlerMsg->addMessageByFrame(ACTION_QUIT_GAME, 0, nullptr);
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == IDLE; }));
    ASSERT_TRUE(runUntil([this] { return cardsSettled(); }));
    frames(1);
    EXPECT_TRUE(menu()->getLevelButton()->isVisible());
    EXPECT_TRUE(switchesShown());
}

// The arrows move the focus over the cards and Enter starts the focused mode.
TEST_F(GameMenuTest, KeysStartTheFocusedMode) {
    launch();
    ASSERT_TRUE(runUntil([this] { return cardsSettled(); }));
    // Two steps to the right must end on the level card: startMode pairs that card with every mode
    // but 0, and the mode checked below is 1.
    key(engine::EventKeyboard::KeyCode::KEY_RIGHT_ARROW);
    key(engine::EventKeyboard::KeyCode::KEY_RIGHT_ARROW);
    key(engine::EventKeyboard::KeyCode::KEY_ENTER);
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }));
    EXPECT_EQ(g_logic->getGameMode(), 1);
}

}  // namespace
