#include <string>
#include <vector>

#include "Animation/SpineAnimation.h"
#include "BaseMessage/HandlerMessage.h"
#include "Common/Toast.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIPause.h"
#include "Game/GUI/GUIResult.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameResult.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "BuildSettings.h"
#include "JavaSideDesktop.h"
#include "Platforms/PlatformUtils.h"
#include "engine/base/Director.h"
#include "engine/device/AddressOpener.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "java/JavaBridge.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// The panels over the game screen as a player meets them: the result panel's back key, the
// pause panel's keyboard focus and its web pages.
class PanelBehaviourTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        g_userInfo->languageGame = 1;
        engine::AddressOpener::setLauncher([this](const std::vector<std::string>& arguments) {
            opened.push_back(arguments.back());
            return openerWorks;
        });
        registerJavaSideDesktop([](const std::string&) {});
    }
    void TearDown() override {
        GameScreenFixture::TearDown();
        // The desktop's class would give later tests the system's language.
        java::JavaBridge::getInstance().unregisterClass(BaseCode::PlatformUtils::kClassPath);
        engine::AddressOpener::setLauncher({});
        BaseCode::PlatformUtils::setAddressOpener({});
    }

    GUIPause* openPause() {
        tapWidget(game()->getPauseButton());
        runUntil([this] { return panel<GUIPause>() != nullptr; }, 1.0f);
        seconds(0.5f);
        return panel<GUIPause>();
    }
    bool programRunning() const { return !engine::Director::getInstance()->isEndRequested(); }

    std::vector<std::string> opened;
    bool openerWorks = true;
};

// Both result panels: the back key does what the menu button does.
TEST_F(PanelBehaviourTest, BackKeyOnEitherResultPanelLeadsToTheMenu) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "won" : "lost");
        startMode(1);
        if (win) {
            replaceBoard(9, 12, {{1, 1}});
            playPair();
        } else {
            ASSERT_TRUE(runUntil([] { return g_logic->getGameState() != PLAYING; }, 300.0f));
        }
        ASSERT_TRUE(runUntil([this] { return panel<GUIResult>() != nullptr; }, 8.0f));
        EXPECT_EQ(g_logic->getResult(), win ? WIN : LOSE);
        waitForAdverts();
        seconds(0.5f);
        backKey();
        seconds(1.0f);
        EXPECT_EQ(panel<GUIResult>(), nullptr);
        EXPECT_EQ(topDialog(), nullptr) << "no leave question";
        EXPECT_EQ(g_logic->getGameState(), IDLE);
        EXPECT_TRUE(game()->getPieces().empty());
        EXPECT_TRUE(programRunning());
        waitForAdverts();
    }
}

// The ring starts on Resume; the arrows go to the neighbour on their side, by the buttons'
// places, and stay where nothing lies that way; the ring alone marks the focus, and Enter
// presses the ringed button.
TEST_F(PanelBehaviourTest, PauseFocusStartsOnResumeFollowsTheArrowsAndEnterPressesThatButton) {
    startMode(0);
    GUIPause* pause = openPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getFocusedTag(), GUIPause::kResumeTag);
    ASSERT_NE(pause->getFocusRing(), nullptr);
    EXPECT_TRUE(pause->getFocusRing()->isVisible());
    EXPECT_GT(pause->getFocusRing()->getTriangleCount(), 0u);
    const struct {
        Key key;
        int focused;
    } path[] = {
        {Key::KEY_DOWN_ARROW, GUIPause::kMoreGamesTag}, {Key::KEY_DOWN_ARROW, GUIPause::kMoreGamesTag},
        {Key::KEY_LEFT_ARROW, GUIPause::kNoticeTag},    {Key::KEY_UP_ARROW, GUIPause::kNewBoardTag},
        {Key::KEY_RIGHT_ARROW, GUIPause::kResumeTag},   {Key::KEY_UP_ARROW, GUIPause::kResumeTag},
        {Key::KEY_RIGHT_ARROW, GUIPause::kRestartTag},  {Key::KEY_DOWN_ARROW, GUIPause::kRateTag},
    };
    for (const auto& step : path) {
        key(step.key);
        EXPECT_EQ(pause->getFocusedTag(), step.focused) << static_cast<int>(step.key);
    }
    // The idle pulses on the small buttons give way to the ring.
    for (int tag = GUIPause::kNoticeTag; tag <= GUIPause::kRateTag; ++tag)
        for (engine::Node* child : pause->getButton(tag)->getChildren())
            if (dynamic_cast<SpineAnimation*>(child)) {
                EXPECT_FALSE(child->isVisible()) << tag;
            }
    key(Key::KEY_ENTER);
    seconds(0.5f);
    EXPECT_EQ(opened, std::vector<std::string>{QUORVEL_WEB_PAGE});
    EXPECT_EQ(panel<GUIPause>(), pause);
    EXPECT_EQ(g_logic->getGameState(), PAUSED);
}

// Up from the top row goes nowhere, so Up, Up and Enter resume the game.
TEST_F(PanelBehaviourTest, PauseUpUpEnterResumes) {
    startMode(1);
    ASSERT_NE(openPause(), nullptr);
    key(Key::KEY_UP_ARROW);
    key(Key::KEY_UP_ARROW);
    key(Key::KEY_ENTER);
    seconds(1.0f);
    EXPECT_EQ(panel<GUIPause>(), nullptr);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);
    EXPECT_TRUE(opened.empty());
}

// More games and Rate open the game's page, or say that nothing can; the game stays paused.
TEST_F(PanelBehaviourTest, WebPagesKeepTheGamePausedAndSayWhetherTheyOpened) {
    struct Case {
        int tag;
        bool openerWorks;
        const char* toast;
    };
    startMode(1);
    GUIPause* pause = openPause();
    ASSERT_NE(pause, nullptr);
    const float standing = g_logic->getGameTime();
    for (const Case& c : {Case{GUIPause::kMoreGamesTag, true, "Opening the page in your web browser"},
                          Case{GUIPause::kRateTag, true, "Opening the page in your web browser"},
                          Case{GUIPause::kMoreGamesTag, false, "No web browser is set up to open the page"},
                          Case{GUIPause::kRateTag, false, "No web browser is set up to open the page"}}) {
        SCOPED_TRACE(c.tag);
        openerWorks = c.openerWorks;
        opened.clear();
        tapWidget(pause->getButton(c.tag));
        seconds(0.5f);
        EXPECT_EQ(toastText(), c.toast);
        ASSERT_FALSE(opened.empty());
        for (const std::string& address : opened) EXPECT_EQ(address, QUORVEL_WEB_PAGE);
        EXPECT_EQ(panel<GUIPause>(), pause);
        EXPECT_EQ(g_logic->getGameState(), PAUSED);
    }
    seconds(2);
    EXPECT_FLOAT_EQ(g_logic->getGameTime(), standing);
    tapWidget(pause->getButton(GUIPause::kResumeTag));
    seconds(0.5f);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);
}

}  // namespace
