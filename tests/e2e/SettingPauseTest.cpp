#include <gtest/gtest.h>

#include <functional>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "engine/ui/Button.h"

namespace {

class SettingPauseTest : public GameScreenFixture {
protected:
    void dropPanel() {
        tapWidget(game()->getSettingButton());
        seconds(0.6f);
    }
};

// The panel dropped in a game pauses it; every way the panel goes up lets the game go on, and a
// press of another of the screen's buttons does nothing else.
TEST_F(SettingPauseTest, EveryWayThePanelGoesUpLetsThePausedGameGoOn) {
    g_userInfo->adNoticeShown = true;
    startMode(1);
    const struct {
        const char* way;
        std::function<void()> putUp;
    } ways[] = {
        {"the screen's message", [this] { game()->updateByAction(GUI_HIDE_SETTING, nullptr); }},
        {"the gear again", [this] { tapWidget(game()->getSettingButton()); }},
        {"the back key", [this] { backKey(); }},
        {"a touch on the board", [this] { tapCell(corridorCell()); }},
        {"the hint button", [this] { game()->onButtonRelease(nullptr, GUIGame::kHintTag); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        dropPanel();
        ASSERT_TRUE(game()->isSettingShown());
        ASSERT_EQ(g_logic->getGameState(), PAUSED);
        const int hints = g_logic->getNumHint();
        way.putUp();
        seconds(0.6f);
        EXPECT_FALSE(game()->isSettingShown());
        EXPECT_EQ(g_logic->getGameState(), PLAYING);
        EXPECT_EQ(g_logic->getNumHint(), hints);
        EXPECT_EQ(topDialog(), nullptr);
    }
}

// On the menu the panel pauses nothing and its closing resumes nothing; in a game, a panel that
// opens over the screen puts it up and leaves the game paused, for that panel to resume.
TEST_F(SettingPauseTest, OnlyAGameBeingPlayedIsPausedAndAPanelOverTheScreenKeepsThePause) {
    dropPanel();
    ASSERT_TRUE(game()->isSettingShown());
    EXPECT_EQ(g_handlerMsg->getCurMsgId(), -1);
    game()->updateByAction(GUI_HIDE_SETTING, nullptr);
    EXPECT_FALSE(game()->isSettingShown());
    EXPECT_EQ(g_handlerMsg->getCurMsgId(), -1);
    EXPECT_EQ(g_logic->getGameState(), IDLE);

    startMode(0);
    dropPanel();
    ASSERT_EQ(g_logic->getGameState(), PAUSED);
    g_layerMgr->showExitGame();
    frames(1);
    EXPECT_FALSE(game()->isSettingShown());
    EXPECT_EQ(g_handlerMsg->getCurMsgId(), -1);
    seconds(0.6f);
    EXPECT_EQ(g_logic->getGameState(), PAUSED);
    EXPECT_NE(topDialog(), nullptr);
}

}  // namespace
