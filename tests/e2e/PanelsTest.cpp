/*
 * Plays the running game through taps, key presses and game time, and checks the panels over its
 * screen: pause, the leave questions, the result, the settings and the advert banner's part in
 * them. Each test acts like a player, lets frames or seconds pass, and only then reads the outcome
 * from the widgets, from g_logic, from g_userInfo or from the stored data. That order matters,
 * because panels slide and messages take frames to arrive. Panels are looked up again after they
 * reopen, since a pointer from an earlier opening may be stale.
 */
#include <string>
#include <vector>

#include "Animation/SpineAnimation.h"
#include "BaseMessage/HandlerMessage.h"
#include "Engine/GUI/GUIDialog.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIPause.h"
#include "Game/GUI/GUIResult.h"
#include "Game/GUI/GUISetting.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/TileSet.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameResult.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "plugins/ads/AdMob.h"

namespace {

using PanelsTest = GameScreenFixture;

// Asks the advert plugin itself rather than a widget, so the tests see the outcome of the show and
// hide requests.
bool bannerShowing() { return plugins::AdMob::getInstance().isShowing(plugins::AdMob::kBanner); }

// Opens the pause panel three times and leaves it by the back key, by button 1 and by button 4;
// the first two must return to PLAYING, the last to IDLE with an empty board.
TEST_F(PanelsTest, PauseStopsTheClockAndEveryWayOutResumesOrLeaves) {
    startMode(1);
    engine::Button* pause = game()->getPauseButton();
    tapWidget(pause);
    ASSERT_TRUE(runUntil([this] { return panelOn<GUIPause>(game()) != nullptr; }, 1.0f));
    frames(2);
    EXPECT_EQ(g_logic->getGameState(), PAUSED);
    EXPECT_TRUE(bannerShowing());
    // Read only once the state is PAUSED, so the two seconds that follow must leave it unchanged.
    const float standing = g_logic->getGameTime();
    seconds(2);
    EXPECT_FLOAT_EQ(g_logic->getGameTime(), standing);

    // The back key closes the panel and the countdown goes on from where it stood.
    backKey();
    seconds(0.5f);
    EXPECT_EQ(panelOn<GUIPause>(game()), nullptr);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);
    // The clock counts down, so half a second after the back key it should have lost about 0.5:
    // from 118.0 anything between 117.4 and 117.6 passes. The tolerance leaves room for the frames
    // in which the panel closes.
    EXPECT_NEAR(g_logic->getGameTime(), standing - 0.5f, 0.1f);
    // On a small board the banner stays.
    EXPECT_TRUE(bannerShowing());

    // Resume button.
    tapWidget(pause);
    seconds(0.5f);
    GUIPause* panel = panelOn<GUIPause>(game());
    ASSERT_NE(panel, nullptr);
    tapWidget(panel->getButton(1));
    seconds(0.5f);
    EXPECT_EQ(panelOn<GUIPause>(game()), nullptr);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);

    // Menu button: back to the menu, nothing on the board.
    tapWidget(pause);
    seconds(0.5f);
    tapWidget(panelOn<GUIPause>(game())->getButton(4));
    seconds(1.0f);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_TRUE(game()->getPieces().empty());
    EXPECT_FALSE(game()->getPauseButton()->isEnabled());
}

// Walks the back key through its cases in order: Cancel in the first question returns to the same
// game, OK in the second gives the game up, and from the menu the key asks a different question,
// which is left unanswered.
TEST_F(PanelsTest, BackKeyAsksToQuitDuringPlayAndToLeaveInTheMenu) {
    startMode(0);
    backKey();
    frames(3);
    EXPECT_EQ(g_logic->getGameState(), PAUSED);
    // The cast gives null both when no dialog is open and when the top one is of another type, so
    // the assertion below covers both.
    auto* question = dynamic_cast<GUIDialog*>(topDialog());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage()->getString(), "Bạn có muốn bỏ ván đang chơi không?");
    seconds(0.5f);
    tapWidget(question->getCancelButton());
    seconds(0.5f);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);
    EXPECT_FALSE(game()->getPieces().empty());

    backKey();
    seconds(0.5f);
    // Cancel closed the first question, so the new one is fetched instead of reusing the old
    // pointer.
    question = dynamic_cast<GUIDialog*>(topDialog());
    ASSERT_NE(question, nullptr);
    tapWidget(question->getOkButton());
    seconds(1.0f);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_TRUE(game()->getPieces().empty());
    waitForAdverts();

    backKey();
    frames(3);
    question = dynamic_cast<GUIDialog*>(topDialog());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage()->getString(), "Bạn có muốn thoát trò chơi không?");
}


// The word on the result banner is there from the panel's first frame, as the banner is.
void expectResultWordAtOnce(GUIResult* result, const std::string& word) {
    auto* label = dynamic_cast<engine::Label*>(result->getResultWord());
    // ASSERT_NE in a helper returns from the helper only; the calling test records the failure and
    // goes on with its next line.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), word);
    EXPECT_EQ(label->getOpacity(), 255);
}

// Once the panel has come in, its two buttons stand inside its frame.
void expectResultButtonsInside(GUIResult* result) {
    engine::Node* panel = result->getControl("imgBG");
    ASSERT_NE(panel, nullptr);
    constexpr float kFrame = 24;  // the panel picture's border, in panel units
    const engine::Size size = panel->getContentSize();
    // The corners are compared in world space, so the panel's and the buttons' own positions and
    // scales are taken into account. For a panel of 600 by 400 the inner corners are (24, 24) and
    // (576, 376) in panel units before conversion. A button that just touches the inner edge still
    // passes.
    const engine::Vec2 inner0 = panel->convertToWorldSpace(engine::Vec2(kFrame, kFrame));
    const engine::Vec2 inner1 = panel->convertToWorldSpace(engine::Vec2(size.width - kFrame, size.height - kFrame));
    for (int tag : {GUIResult::kMenuTag, GUIResult::kNextTag}) {
        engine::Button* button = result->getButton(tag);
        ASSERT_NE(button, nullptr) << tag;
        const engine::Size own = button->getContentSize();
        const engine::Vec2 low = button->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = button->convertToWorldSpace(engine::Vec2(own.width, own.height));
        EXPECT_GE(low.y, inner0.y) << tag;
        EXPECT_GE(low.x, inner0.x) << tag;
        EXPECT_LE(high.x, inner1.x) << tag;
        EXPECT_LE(high.y, inner1.y) << tag;
    }
}

// Twelve pairs bring 240 points, 20 for each, and the time left adds 37, which makes the sum of
// 277. The level is stored as soon as the game is won, before the next one is started.
TEST_F(PanelsTest, WinShowsLevelPointsBonusAndSum) {
    startMode(1);
    ASSERT_EQ(g_logic->getLevel(), 1);
    // Twelve pairs side by side, no shifting on the first level.
    replaceBoard(9, 12, {{1, 1, 2, 2, 3, 3, 4, 4}, {5, 5, 6, 6, 7, 7, 8, 8}, {9, 9, 10, 10, 11, 11, 12, 12}});
    // One pair is held back so that the game goes on while the clock runs down to the wanted time.
    for (int pair = 0; pair < 11; ++pair) playPair();
    // The bonus is the whole seconds left. Stopping just below 38 leaves the last pair up to 0.95
    // seconds to be played before the bonus would drop to 36, and it also tells cutting off from
    // rounding, since 37.95 rounded would give 38.
    ASSERT_TRUE(runUntil([] { return g_logic->getGameTime() <= 37.95f; }, 120.0f));
    playPair();
    ASSERT_TRUE(runUntil([this] { return panelOn<GUIResult>(game()) != nullptr; }, 8.0f));
    GUIResult* result = panelOn<GUIResult>(game());
    EXPECT_EQ(g_logic->getResult(), WIN);
    EXPECT_EQ(result->getLevelValue()->getString(), "1");
    EXPECT_EQ(result->getScoreValue()->getString(), "240");
    EXPECT_EQ(result->getBonusValue()->getString(), "37");
    EXPECT_EQ(result->getSumValue()->getString(), "277");
    auto* animation = dynamic_cast<SpineAnimation*>(result->getResultAnimation());
    ASSERT_NE(animation, nullptr);
    // Having an entry on track 0 means that an animation has been set on the skeleton, not merely
    // that the node exists.
    ASSERT_NE(animation->getCurrent(0), nullptr);
    expectResultWordAtOnce(result, "Thắng rồi!");
    // The buttons are measured after the panel has come in; during its entrance their places would
    // still be changing.
    seconds(0.6f);
    expectResultButtonsInside(result);
    // The HUD keeps the level just cleared until the next one starts.
    EXPECT_EQ(game()->getLevelLabel()->getString(), "Màn: 1");
    // The text searched for is \"level\":2 with the backslashes, because this record is JSON kept
    // as a string inside other JSON. The sound and music switches further down are searched
    // without them.
    EXPECT_NE(storedData().find("\\\"level\\\":2"), std::string::npos) << storedData();

    // Next game: the next level.
    waitForAdverts();
    // Button 2 starts the next level, so g_logic and the HUD move on to 2 only now.
    tapWidget(result->getButton(2));
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }, 2.0f));
    EXPECT_EQ(g_logic->getLevel(), 2);
    seconds(0.5f);
    EXPECT_EQ(panelOn<GUIResult>(game()), nullptr);
    EXPECT_EQ(game()->getLevelLabel()->getString(), "Màn: 2");
}

// Nobody plays a pair, so the clock runs out by itself: no points, and no time left for a bonus.
// The limit of 125 seconds has to exceed the level's whole countdown.
TEST_F(PanelsTest, LossShowsTheSameLevelAndOffersItAgain) {
    startMode(1);
    ASSERT_TRUE(runUntil([this] { return panelOn<GUIResult>(game()) != nullptr; }, 125.0f));
    GUIResult* result = panelOn<GUIResult>(game());
    EXPECT_EQ(g_logic->getResult(), LOSE);
    EXPECT_EQ(result->getLevelValue()->getString(), "1");
    EXPECT_EQ(result->getScoreValue()->getString(), "0");
    EXPECT_EQ(result->getBonusValue()->getString(), "0");
    EXPECT_EQ(result->getSumValue()->getString(), "0");
    EXPECT_NE(result->getResultAnimation(), nullptr);
    expectResultWordAtOnce(result, "Hết giờ!");
    waitForAdverts();
    seconds(0.5f);
    expectResultButtonsInside(result);
    tapWidget(result->getButton(1));
    seconds(1.0f);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_TRUE(game()->getPieces().empty());
}

// The program is shut down while the result panel is still up and no button has been pressed, so
// the new level must already be stored by then. After launch the screen is a new one, which is why
// game() is asked again.
TEST_F(PanelsTest, ProgressIsThereAgainAfterARestart) {
    startMode(1);
    replaceBoard(9, 12, {{1, 1, 2, 2}});
    playPair();
    playPair();
    ASSERT_TRUE(runUntil([this] { return panelOn<GUIResult>(game()) != nullptr; }, 8.0f));
    shutDown();
    launch();
    startMode(1);
    EXPECT_EQ(g_logic->getLevel(), 2);
    EXPECT_EQ(game()->getLevelLabel()->getString(), "Màn: 2");
}

// Each switch is a pair of buttons of which one is visible, showing the present state: tapping the
// visible "on" button turns the setting off and brings up its partner. A tap on a switch also
// closes the panel, so the gear has to be tapped before each further change.
TEST_F(PanelsTest, SettingsSwitchesAreStoredAndCloseThePanel) {
    GUISetting* settings = game()->getSettingScreen();
    ASSERT_NE(settings, nullptr);
    engine::Button* musicOn = settings->getButton(1);
    engine::Button* musicOff = settings->getButton(2);
    engine::Button* soundOn = settings->getButton(3);
    engine::Button* soundOff = settings->getButton(4);
    EXPECT_TRUE(musicOn->isVisible());
    EXPECT_FALSE(musicOff->isVisible());

    tapWidget(game()->getSettingButton());
    seconds(0.6f);
    ASSERT_TRUE(game()->isSettingShown());
    // Equal positions mean that the panel has finished sliding down and its buttons can be hit
    // where they lie.
    EXPECT_EQ(game()->getSettingPanel()->getPosition(), game()->getSettingPlace()->getPosition());
    tapWidget(musicOn);
    seconds(0.6f);
    EXPECT_EQ(g_userInfo->enableMusic, 0);
    EXPECT_NE(storedData().find("\"enableMusic\":0"), std::string::npos) << storedData();
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(game()->isSettingShown());
    EXPECT_FALSE(musicOn->isVisible());
    EXPECT_TRUE(musicOff->isVisible());

    tapWidget(game()->getSettingButton());
    seconds(0.6f);
    // Music is off now, so the "off" button is the visible one, and tapping it turns music on
    // again.
    tapWidget(musicOff);
    seconds(0.6f);
    EXPECT_EQ(g_userInfo->enableMusic, 1);
    EXPECT_TRUE(musicPlaying());

    tapWidget(game()->getSettingButton());
    seconds(0.6f);
    tapWidget(soundOn);
    seconds(0.6f);
    EXPECT_EQ(g_userInfo->enableSound, 0);
    EXPECT_NE(storedData().find("\"enableSound\":0"), std::string::npos) << storedData();
    EXPECT_TRUE(soundOff->isVisible());
    EXPECT_FALSE(soundOn->isVisible());

    // A touch outside closes the panel in the menu.
    tapWidget(game()->getSettingButton());
    seconds(0.6f);
    tap({640, 100});
    seconds(0.6f);
    EXPECT_FALSE(game()->isSettingShown());
}

// The saved values have to be in place before startMode, which builds the board from them; the
// isFullBoard assertion confirms that they did produce a full one.
TEST_F(PanelsTest, BannerIsHiddenOnTheFullBoard) {
    g_userInfo->saveData(1, 13, 4, 2, 0);
    g_handlerMsg->addMessage(GUI_SHOW_BANNER, 0.0f, nullptr);
    frames(3);
    // Without the banner showing first, finding it hidden later would prove nothing.
    ASSERT_TRUE(bannerShowing());
    startMode(1);
    ASSERT_TRUE(g_logic->isFullBoard());
    EXPECT_FALSE(bannerShowing());

    // Pausing shows it again, and closing the panel hides it on this board.
    tapWidget(game()->getPauseButton());
    seconds(0.5f);
    EXPECT_TRUE(bannerShowing());
    backKey();
    seconds(0.5f);
    EXPECT_FALSE(bannerShowing());
}

}  // namespace

namespace {

// A world rectangle around a node's content, grown by `margin` on every side.
engine::Rect worldBox(const engine::Node* node, float margin = 0) {
    // getBoundingBox is already in the parent's coordinates, so the parent's transform is applied;
    // the node's own would count its position and scale twice. The node must therefore have a
    // parent. A box of 100 by 50 with a margin of 4 becomes 108 by 58.
    const engine::Rect box = node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
    return {box.origin.x - margin, box.origin.y - margin, box.size.width + 2 * margin, box.size.height + 2 * margin};
}

// Every few points around the gear and wherever the closed panel's buttons lie, and where
// players were seen to tap; none on the gear itself.
std::vector<engine::Vec2> pointsAroundTheGear(GUISetting* settings, const engine::Rect& gear) {
    std::vector<engine::Vec2> points{{1183, 712}, {1254, 712}, {1218, 719}, {1183, 672}};
    const float around = 60;
    std::vector<engine::Rect> areas{
        {gear.origin.x - around, gear.origin.y - around, gear.size.width + 2 * around, gear.size.height + 2 * around}};
    // The buttons' boxes are taken where they lie at the moment of the call, so the panel must be
    // closed and at rest.
    for (int tag = 1; tag <= GUISetting::kTilesTag; ++tag) areas.push_back(worldBox(settings->getButton(tag), 4));
    // The grid has a step of 5 and includes the lower edge: an area 60 wide gives 13 columns, from
    // 0 to 60. Where areas overlap, a spot may be tapped more than once.
    for (const engine::Rect& area : areas)
        for (float y = area.getMinY(); y <= area.getMaxY(); y += 5)
            for (float x = area.getMinX(); x <= area.getMaxX(); x += 5) points.push_back({x, y});
    // Drops what lies off the 1280 by 720 screen, and what falls on the gear, since a tap there
    // would open the panel. The fixed points above pass through the same filter.
    std::erase_if(points, [&](const engine::Vec2& p) {
        return p.x < 0 || p.x > 1279 || p.y < 0 || p.y > 719 || gear.containsPoint(p);
    });
    return points;
}

TEST_F(GameScreenFixture, HiddenSettingsPanelTakesNoTouches) {
    GUISetting* settings = game()->getSettingScreen();
    ASSERT_NE(settings, nullptr);
    const engine::Rect gear = worldBox(game()->getSettingButton(), 1);
    // Taken before the first tap; comparing the whole record also catches a write that none of the
    // single checks would notice.
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(UserInfo::kStorageKey);
    const int languageGame = g_userInfo->languageGame;
    // The first round tests the panel before it has been opened, the second after it has slid down
    // and up, when its resting place could differ; hence the points are worked out anew each time.
    for (int round = 0; round < 2; ++round) {
        // The closed panel's lowest button (the tile set) reaches into the screen, around the gear.
        ASSERT_LT(worldBox(settings->getButton(GUISetting::kTilesTag)).getMinY(), 719);
        const std::vector<engine::Vec2> points = pointsAroundTheGear(settings, gear);
        for (const engine::Vec2& point : points) {
            tap(point);
            frames(3);
            SCOPED_TRACE(testing::Message() << "tap at " << point.x << ", " << point.y << " in round " << round);
            // These are ASSERTs so that the test stops at the first tap that changes something,
            // and the trace names that point; later taps would start from an altered state.
            ASSERT_EQ(g_userInfo->enableSound, 1);
            ASSERT_EQ(g_userInfo->enableMusic, 1);
            ASSERT_EQ(g_userInfo->languageGame, languageGame);
            ASSERT_EQ(TileSet::current(), TileSet::kAnimals);
            ASSERT_FALSE(game()->isSettingShown());
            ASSERT_EQ(g_logic->getGameState(), IDLE);
            ASSERT_EQ(engine::UserDefault::getInstance()->getStringForKey(UserInfo::kStorageKey), stored);
        }
        // Once more after the panel has been down and up again.
        tapWidget(game()->getSettingButton());
        seconds(0.6f);
        ASSERT_TRUE(game()->isSettingShown());
        tapWidget(game()->getSettingButton());
        seconds(0.6f);
    }
}

// The lowest point of the settings panel's picture and the top of the window it slides in.
float panelBottomAboveWindow(GUIGame* game) {
    // Y grows upwards, so a positive result means the panel is wholly above the window, and a
    // negative one that it reaches into it: a bottom at 730 over a top at 700 gives 30, a bottom
    // at 400 gives -300. Each point is converted through its own node's parent, as the two boxes
    // may be in different coordinates.
    engine::Node* panel = game->getSettingScreen()->getPanel();
    engine::Node* place = game->getSettingPlace();
    const engine::Rect box = panel->getBoundingBox();
    const engine::Rect window = place->getBoundingBox();
    const float bottom = panel->getParent()->convertToWorldSpace(box.origin).y;
    const float top =
        place->getParent()->convertToWorldSpace({window.origin.x, window.origin.y + window.size.height}).y;
    return bottom - top;
}

// Checks the sign closed, open and closed again, so a panel that stops short on its way back up is
// noticed too.
TEST_F(GameScreenFixture, ClosedSettingsPanelLeavesNothingInItsWindow) {
    EXPECT_GT(panelBottomAboveWindow(game()), 0.0f);
    tapWidget(game()->getSettingButton());
    seconds(0.7f);
    EXPECT_LT(panelBottomAboveWindow(game()), 0.0f);
    tapWidget(game()->getSettingButton());
    seconds(0.7f);
    EXPECT_GT(panelBottomAboveWindow(game()), 0.0f);
}

}  // namespace
