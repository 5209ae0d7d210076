#include <functional>
#include <set>
#include <string>
#include <vector>

#include <algorithm>

#include "BaseMessage/HandlerMessage.h"
#include "Common/Toast.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/ClockReadout.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIPause.h"
#include "Game/GUI/GUIResult.h"
#include "Game/GUI/GameMenu.h"
#include "Game/GUI/LevelShift.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/PieceFlight.h"
#include "Game/GUI/PlayControls.h"
#include "Game/GUI/ShiftBanner.h"
#include "Game/GUI/ShiftIcon.h"
#include "Game/Logic/BoardSize.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

// What the game says to the player while a board is played: the level's shift, the clock,
// a wrong pair, the hint's rest, the shuffle, the settings panel and the end of a level.
class PlayFeedbackTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        g_userInfo->languageGame = 1;
    }
    const ClockReadout& clock() const { return game()->getHud().getClock(); }
    std::string clockText() const { return clock().getLabel() ? clock().getLabel()->getString() : ""; }
    // Taps the two cells and waits until the rules have let both go.
    void choosePair(int first, int second) {
        tapCell(first);
        frames(3);
        tapCell(second);
        ASSERT_TRUE(runUntil([] { return g_logic->getChosenCells().empty(); }, 1.0f));
        frames(1);
    }
    int played(const std::string& file) const {
        const std::vector<std::string> effects = effectsPlayed();
        return static_cast<int>(std::count(effects.begin(), effects.end(), file));
    }
};

TEST_F(PlayFeedbackTest, BannerNamesTheShiftOfEveryKindInBothLanguages) {
    const std::vector<std::string> english = {
        "Level 1 — pieces stay in place",
        "Level 2 — pieces fall down",
        "Level 3 — pieces rise up",
        "Level 4 — pieces slide right",
        "Level 5 — pieces slide left",
        "Level 6 — pieces spread out to the left and right",
        "Level 7 — pieces spread out up and down",
        "Level 8 — pieces spread out to the left and right, as on level 6",
        "Level 9 — pieces spread out up and down, as on level 7",
        "Level 10 — pieces slide down to the left",
        "Level 11 — pieces slide down to the right",
        "Level 12 — pieces slide up to the left",
        "Level 13 — pieces slide up to the right",
    };
    for (int level = 1; level <= LevelShift::kKinds; ++level) {
        SCOPED_TRACE(level);
        g_userInfo->languageGame = 1;
        EXPECT_EQ(LevelShift::banner(level), english[static_cast<size_t>(level - 1)]);
        // The cycle starts again after thirteen levels.
        EXPECT_EQ(LevelShift::describe(level + LevelShift::kKinds), LevelShift::describe(level));
        g_userInfo->languageGame = 0;
        const std::string vietnamese = LevelShift::banner(level);
        EXPECT_EQ(vietnamese.rfind("Màn " + std::to_string(level) + " — ", 0), 0u) << vietnamese;
        EXPECT_NE(LevelShift::describe(level), english[static_cast<size_t>(level - 1)]);
        EXPECT_EQ(LevelShift::kind(level), level - 1);
    }
    g_userInfo->languageGame = 0;
    EXPECT_EQ(LevelShift::banner(1234), "Màn 1.234 — " + LevelShift::describe(1234 % 13));
    // No two kinds read the same, in either language.
    for (int language : {0, 1}) {
        g_userInfo->languageGame = language;
        std::set<std::string> texts;
        for (int level = 1; level <= LevelShift::kKinds; ++level) texts.insert(LevelShift::describe(level));
        EXPECT_EQ(texts.size(), static_cast<size_t>(LevelShift::kKinds)) << language;
    }
}

// The second level of each spread draws bars where its arrows end, so the two pictures differ.
TEST(ShiftIconPicture, EachSpreadsSecondLevelLooksDifferentFromItsFirst) {
    for (const auto& [first, second] : {std::pair{5, 7}, std::pair{6, 8}}) {
        SCOPED_TRACE(second);
        ShiftIcon* a = ShiftIcon::create(first, 34);
        ShiftIcon* b = ShiftIcon::create(second, 34);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a->getTriangleCount(), b->getTriangleCount());
        // No frame runs here to let go of the pool's hold on the icons.
        engine::AutoreleasePool::getInstance().drain();
    }
}

TEST(ClockReadoutText, MinutesAndSecondsRoundTheWayThePlayerCounts) {
    struct Case {
        float seconds;
        bool roundUp;
        const char* text;
    };
    for (const Case& c : {Case{480.0f, true, "8:00"}, Case{479.2f, true, "8:00"}, Case{59.99f, true, "1:00"},
                          Case{60.0f, true, "1:00"}, Case{0.01f, true, "0:01"}, Case{0.0f, true, "0:00"},
                          Case{-3.0f, true, "0:00"}, Case{125.7f, false, "2:05"}, Case{3600.0f, false, "60:00"}})
        EXPECT_EQ(ClockReadout::minutesSeconds(c.seconds, c.roundUp), c.text) << c.seconds;
}

// Both pieces of a pair no path joins are marked and shake with the wrong sound, then both
// lose the mark.
TEST_F(PlayFeedbackTest, WrongPairMarksBothPiecesShakesThemAndUnmarksThem) {
    startMode(0);
    const auto [a, b] = unmatchablePair();
    choosePair(a, b);
    EXPECT_TRUE(view(a)->isSelected());
    EXPECT_TRUE(view(b)->isSelected());
    EXPECT_TRUE(view(a)->isShaking());
    EXPECT_TRUE(view(b)->isShaking());
    EXPECT_EQ(played("sound/wrong-unit.mp3"), 1);
    seconds(Piece::kShakeSeconds + 0.1f);
    for (int cell : {a, b}) {
        EXPECT_FALSE(view(cell)->isSelected()) << cell;
        EXPECT_FALSE(view(cell)->isShaking()) << cell;
        EXPECT_EQ(view(cell)->getPosition(), game()->cellPosition(cell)) << cell;
    }
    // The same piece twice is a plain cancel: no shake.
    choosePair(a, a);
    EXPECT_FALSE(view(a)->isShaking());
    EXPECT_FALSE(view(a)->isSelected());
}

// The clock says what the rules hold: the time left as m:ss, a warning in the last 20 seconds
// and a tick each second in the last 10; the menu's bar says nothing and offers nothing.
TEST_F(PlayFeedbackTest, ClockTextFollowsTheTimeLeftAndWarnsAtTheEnd) {
    EXPECT_EQ(clockText(), "");
    EXPECT_FALSE(game()->getHintButton()->isEnabled());
    EXPECT_LT(game()->getTimeBar()->getOpacity(), 255);
    startMode(1);
    EXPECT_TRUE(game()->getHintButton()->isEnabled());
    EXPECT_EQ(game()->getTimeBar()->getOpacity(), 255);
    for (int step = 0; step < 3; ++step) {
        seconds(1.3f);
        EXPECT_EQ(clockText(), ClockReadout::minutesSeconds(g_logic->getGameTime(), true));
    }
    EXPECT_FALSE(clock().isWarning());
    ASSERT_TRUE(runUntil([] { return g_logic->getGameTime() <= ClockReadout::kWarningSeconds - 0.5f; }, 300.0f));
    EXPECT_TRUE(clock().isWarning());
    EXPECT_EQ(clock().getTicks(), 0);
    clearSounds();
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() != PLAYING; }, 30.0f));
    EXPECT_EQ(clock().getTicks(), ClockReadout::kTickSeconds);
    EXPECT_EQ(played(ClockReadout::kTickSound), ClockReadout::kTickSeconds);
}

TEST_F(PlayFeedbackTest, RelaxedGameShowsTheTimePlayed) {
    tapWidget(game()->getMenu()->getRelaxedButton());
    ASSERT_TRUE(runUntil([] { return g_logic->isRelaxedSetting(); }));
    startMode(0);
    seconds(2.5f);
    EXPECT_EQ(clockText(), "Played " + ClockReadout::minutesSeconds(g_logic->getPlayedSeconds(), false));
    EXPECT_FALSE(clock().isWarning());
}

// A new board names its level's shift in a banner and keeps a badge of it in the HUD.
// The clock runs while the banner is shown, so it lies beside the board, on every size of board,
// whole on the screen and clear of the play controls, the pause button and the time bar.
TEST_F(PlayFeedbackTest, ShiftBannerCoversNoPieceOnAnyBoard) {
    const struct {
        int mode;
        int boardSize;
    } cases[] = {{1, BoardSize::kMedium}, {0, BoardSize::kSmall}, {0, BoardSize::kMedium}, {0, BoardSize::kLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.boardSize));
        relaunchInLanguage(1);
        for (int taps = 0; taps < 3 && g_logic->getBoardSizeSetting() != c.boardSize; ++taps) {
            tapWidget(game()->getMenu()->getBoardSizeButton());
            frames(2);
        }
        ASSERT_EQ(g_logic->getBoardSizeSetting(), c.boardSize);
        startMode(c.mode);
        auto* banner = dynamic_cast<ShiftBanner*>(game()->getChildByTag(ShiftBanner::kTag));
        ASSERT_NE(banner, nullptr);
        const engine::Rect place = banner->getBoundingBox();
        EXPECT_FALSE(place.intersectsRect(game()->getBoard().innerRect()));
        EXPECT_FALSE(place.intersectsRect(game()->getPlayControls()->getUndoButton()->getBoundingBox()));
        EXPECT_FALSE(place.intersectsRect(game()->getPlayControls()->getShuffleButton()->getBoundingBox()));
        for (const engine::Node* hudPart : {static_cast<const engine::Node*>(game()->getHud().getTimeBar()),
                                             static_cast<const engine::Node*>(game()->getHud().getPauseButton())}) {
            const engine::Rect box = hudPart->getBoundingBox();
            const engine::Node* parent = hudPart->getParent();
            const engine::Vec2 low = game()->convertToNodeSpace(parent->convertToWorldSpace(box.origin));
            const engine::Vec2 high =
                game()->convertToNodeSpace(parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()}));
            EXPECT_FALSE(place.intersectsRect({low, engine::Size(high.x - low.x, high.y - low.y)}));
        }
        const engine::Size screen = game()->getContentSize();
        EXPECT_GE(place.getMinX(), 0);
        EXPECT_GE(place.getMinY(), 0);
        EXPECT_LE(place.getMaxX(), screen.width);
        EXPECT_LE(place.getMaxY(), screen.height);
    }
}

TEST_F(PlayFeedbackTest, NewBoardShowsTheShiftBannerAndTheHudBadge) {
    startMode(1);
    auto* banner = dynamic_cast<ShiftBanner*>(game()->getChildByTag(ShiftBanner::kTag));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getText(), "Level 1 — pieces stay in place");
    ASSERT_NE(game()->getHud().getShiftIcon(), nullptr);
    EXPECT_TRUE(game()->getHud().getShiftIcon()->isVisible());
    EXPECT_EQ(game()->getHud().getShiftIcon()->getKind(), 0);
    EXPECT_FALSE(banner->getBoundingBox().intersectsRect(game()->getBoard().innerRect()));
    seconds(ShiftBanner::kShownSeconds + 1.0f);
    EXPECT_EQ(game()->getChildByTag(ShiftBanner::kTag), nullptr);
    replaceBoard(9, 12, {{1, 1}});
    playPair();
    ASSERT_TRUE(runUntil([this] { return panel<GUIResult>() != nullptr; }, 8.0f));
    waitForAdverts();
    seconds(0.5f);
    tapWidget(panel<GUIResult>()->getButton(GUIResult::kNextTag));
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }, 3.0f));
    // It comes once the result panel has gone.
    ASSERT_TRUE(runUntil([this] { return game()->getChildByTag(ShiftBanner::kTag) != nullptr; }, 1.0f));
    banner = dynamic_cast<ShiftBanner*>(game()->getChildByTag(ShiftBanner::kTag));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getText(), "Level 2 — pieces fall down");
    EXPECT_EQ(game()->getHud().getShiftIcon()->getKind(), 1);
}

TEST_F(PlayFeedbackTest, HintDuringItsRestSaysWhenTheNextOneComes) {
    // No video advertisement stops the game after the hint.
    relaunchWithAds(false);
    g_userInfo->languageGame = 1;
    startMode(0);
    tapWidget(game()->getHintButton());
    ASSERT_TRUE(runUntil([] { return g_logic->isHintLocked(); }, 3.0f));
    ASSERT_TRUE(runUntil([] { return g_logic->getSecondLockHint() < 28; }, 5.0f));
    key(engine::EventKeyboard::KeyCode::KEY_H);
    EXPECT_EQ(toastText(), "Next hint in " + std::to_string(g_logic->getSecondLockHint()) + " s");
}

// The words about the hint's rest belong to the board: a panel opened over it takes them away,
// whether it is the pause panel or the settings.
TEST_F(PlayFeedbackTest, HintRestWordsGoWhenAPanelOpensOverTheBoard) {
    relaunchWithAds(false);
    g_userInfo->languageGame = 1;
    startMode(0);
    tapWidget(game()->getHintButton());
    ASSERT_TRUE(runUntil([] { return g_logic->isHintLocked(); }, 3.0f));
    const std::function<void()> openers[] = {[this] { key(engine::EventKeyboard::KeyCode::KEY_P); },
                                             [this] { tapWidget(game()->getSettingButton()); }};
    for (size_t opener = 0; opener < std::size(openers); ++opener) {
        SCOPED_TRACE(opener);
        key(engine::EventKeyboard::KeyCode::KEY_H);
        ASSERT_EQ(toastText().rfind("Next hint in ", 0), 0u);
        openers[opener]();
        frames(2);
        ASSERT_TRUE(game()->isCovered() || game()->isSettingShown());
        EXPECT_EQ(toastText(), "");
        seconds(0.5f);
        backKey();
        ASSERT_TRUE(runUntil([this] { return !game()->isCovered() && !game()->isSettingShown(); }, 2.0f));
        seconds(0.5f);
    }
}

// A shuffle lets the pieces fly to their new places.
TEST_F(PlayFeedbackTest, ShuffledPiecesFlyToTheirNewPlaces) {
    startMode(0);
    tapWidget(game()->getPlayControls()->getShuffleButton());
    ASSERT_TRUE(runUntil([this] {
        for (Piece* piece : game()->getPieces())
            if (piece->getActionByTag(PieceFlight::kActionTag)) return true;
        return false;
    }, 1.0f));
    int away = 0;
    for (size_t cell = 0; cell < game()->getPieces().size(); ++cell)
        away += game()->getPieces()[cell]->getPosition() != game()->cellPosition(static_cast<int>(cell));
    EXPECT_GT(away, 0);
    seconds(PieceFlight::kSeconds + 0.1f);
    for (size_t cell = 0; cell < game()->getPieces().size(); ++cell)
        EXPECT_EQ(game()->getPieces()[cell]->getPosition(), game()->cellPosition(static_cast<int>(cell))) << cell;
}

// The settings panel stands the clock still while it is down in a game, and goes up when a
// panel opens or the screen changes.
TEST_F(PlayFeedbackTest, SettingsPanelStopsTheClockAndClosesOnEveryChange) {
    // Menu to game.
    tapWidget(game()->getSettingButton());
    seconds(0.6f);
    ASSERT_TRUE(game()->isSettingShown());
    startMode(1);
    EXPECT_FALSE(game()->isSettingShown());

    // The clock stands still; a touch on the board closes the panel and the clock goes on.
    tapWidget(game()->getSettingButton());
    seconds(0.6f);
    ASSERT_TRUE(game()->isSettingShown());
    const float standing = g_logic->getGameTime();
    seconds(3.0f);
    EXPECT_FLOAT_EQ(g_logic->getGameTime(), standing);
    tapCell(corridorCell());
    seconds(0.5f);
    EXPECT_FALSE(game()->isSettingShown());
    EXPECT_EQ(g_logic->getGameState(), PLAYING);
    EXPECT_LT(g_logic->getGameTime(), standing);

    // The pause panel opens over it: the panel goes up and the game stays paused.
    tapWidget(game()->getSettingButton());
    seconds(0.6f);
    tapWidget(game()->getPauseButton());
    seconds(0.5f);
    EXPECT_FALSE(game()->isSettingShown());
    ASSERT_NE(panel<GUIPause>(), nullptr);
    EXPECT_EQ(g_logic->getGameState(), PAUSED);
    tapWidget(panel<GUIPause>()->getButton(GUIPause::kResumeTag));
    seconds(0.5f);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);

    // The back key closes it first.
    tapWidget(game()->getSettingButton());
    seconds(0.6f);
    backKey();
    seconds(0.5f);
    EXPECT_FALSE(game()->isSettingShown());
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);

    // The result panel: the panel left open on the menu's way back goes up too.
    replaceBoard(9, 12, {{1, 1}});
    playPair();
    ASSERT_TRUE(runUntil([this] { return panel<GUIResult>() != nullptr; }, 8.0f));
    tapWidget(game()->getSettingButton());
    frames(5);
    EXPECT_FALSE(game()->isSettingShown());
    waitForAdverts();
    seconds(0.5f);
    tapWidget(panel<GUIResult>()->getButton(GUIResult::kMenuTag));
    seconds(1.0f);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_FALSE(game()->isSettingShown());
}

// The last pair: the HUD keeps the level just played until the next one starts, its score
// agrees with the result panel's total, and the menu's switches stay off the board.
TEST_F(PlayFeedbackTest, EndOfALevelChangesNothingBeforeItsTime) {
    startMode(1);
    const std::string level = game()->getLevelLabel()->getString();
    replaceBoard(9, 12, {{1, 1}});
    playPair();
    GameMenu* controls = game()->getMenu();
    for (int frame = 0; frame < 120 && !panel<GUIResult>(); ++frame) {
        EXPECT_FALSE(controls->getRelaxedButton()->isVisible()) << frame;
        EXPECT_FALSE(controls->getStatisticsButton()->isVisible()) << frame;
        EXPECT_EQ(game()->getLevelLabel()->getString(), level) << frame;
        frames(1);
    }
    ASSERT_NE(panel<GUIResult>(), nullptr);
    EXPECT_EQ(game()->getLevelLabel()->getString(), level);
    EXPECT_EQ(game()->getScoreLabel()->getString(), std::to_string(g_logic->getScore()));
    waitForAdverts();
    seconds(0.5f);
    tapWidget(panel<GUIResult>()->getButton(GUIResult::kNextTag));
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }, 3.0f));
    frames(2);
    EXPECT_EQ(game()->getLevelLabel()->getString(), "Level: 2");
}

}  // namespace
