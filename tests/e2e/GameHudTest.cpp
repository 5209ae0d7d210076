#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/GameClient.h"
#include "Engine/MessageIds.h"
#include "Game/GUI/CircleProgressBar.h"
#include "Game/GUI/GUIGame.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/Move.h"
#include "GameScreenFixture.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

class GameHudTest : public GameScreenFixture {
protected:
    void post(int id, std::shared_ptr<void> payload = nullptr) { game()->updateByAction(id, payload); }
};

// The hint's lock-out comes with its message, counts with the rules and goes with the unlock.
TEST_F(GameHudTest, HintMessagesShowCountAndRemoveTheLockOut) {
    launch();
    startMode(0);
    const GameHud& hud = game()->getHud();
    EXPECT_FALSE(hud.getLockHintClock());
    post(GUI_SHOW_HINT, std::make_shared<Move>());
    ASSERT_TRUE(hud.getLockHintClock());
    ASSERT_TRUE(hud.getLockHintLabel());
    EXPECT_EQ(hud.getLockHintLabel()->getString(), std::to_string(GameLogic::kHintLockSeconds));
    post(GUI_HINT_COUNTDOWN);
    EXPECT_EQ(hud.getLockHintLabel()->getString(), std::to_string(g_logic->getSecondLockHint()));
    post(GUI_HINT_UNLOCKED);
    EXPECT_FALSE(hud.getLockHintClock());
    EXPECT_FALSE(hud.getLockHintLabel());
}

// A game left during the hint's rest takes the rest's clock and seconds with it: the menu's
// bulb shows none, and the next game starts with a free hint.
TEST_F(GameHudTest, TheHintsRestGoesWithTheGameLeft) {
    adsOn = false;
    launch();
    startMode(0);
    const GameHud& hud = game()->getHud();
    key(engine::EventKeyboard::KeyCode::KEY_H);
    ASSERT_TRUE(runUntil([&hud] { return hud.getLockHintClock() != nullptr; }, 2.0f));
    ASSERT_NO_FATAL_FAILURE(leaveGame());
    seconds(1.0f);
    EXPECT_FALSE(hud.getLockHintClock());
    EXPECT_FALSE(hud.getLockHintLabel());
    for (engine::Node* child : hud.getHintButton()->getChildren())
        EXPECT_EQ(dynamic_cast<CircleProgressBar*>(child), nullptr) << "a rest's clock on the menu's bulb";
}

// Level, score, the time bar and the counters follow the messages of a game and of the menu.
TEST_F(GameHudTest, FiguresFollowTheGameAndTheMenu) {
    launch();
    startMode(0);
    const GameHud& hud = game()->getHud();
    EXPECT_TRUE(hud.getHintsLeftLabel()->isVisible());
    EXPECT_TRUE(hud.getTimeMarker()->isVisible());
    seconds(1.0f);
    EXPECT_LT(hud.getTimeBar()->getPercent(), 100.0f);
    game()->updateScore(1234);
    EXPECT_NE(hud.getScoreLabel()->getString().find("234"), std::string::npos);
    post(GUI_LEVEL_CLEAR);
    EXPECT_NE(hud.getLevelLabel()->getString().find(std::to_string(g_logic->getLevel())), std::string::npos);

    post(GUI_BACK_TO_MENU);
    EXPECT_FALSE(hud.getTimeMarker()->isVisible());
    EXPECT_EQ(hud.getTimeBar()->getPercent(), 100.0f);
}

}  // namespace
