/*
 * Drives the game screen with key presses and widget taps and checks the outcome in the rules, the
 * piece views, the menu titles and the statistics. Input does not take effect at once: a test
 * sends it, runs frames until the expected state appears in g_logic, and often waits for the
 * message handler to fall idle before comparing boards and views. Snapshots of the board, score or
 * counters are therefore taken before the input they are compared with. The tests share the
 * globals g_logic, g_userInfo and g_handlerMsg with the game, so a setting written there reaches
 * the screen only after a frame has run.
 */
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaseMessage/HandlerMessage.h"
#include "Common/Toast.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/User/UserInfo.h"
#include "Game/Autoplay/Autoplay.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/PlayControls.h"
#include "Game/GUI/StatisticsPanel.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// Adds keyboard input, cursor steering and board snapshots to the fixture. The helpers that wait
// or search return false when they do not succeed, so callers wrap them in ASSERT_TRUE to stop a
// test that has lost its footing.
class PlayExtrasTest : public GameScreenFixture {
protected:
    PlayControls* controls() const { return game()->getPlayControls(); }
    void press(Key key) { press(key, key); }
    // Sends key down and key up as separate events before one frame runs. The two codes can differ
    // because a combined key such as undo may come up as another key when its modifier is let go
    // first.
    void press(Key key, Key released) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchKey(key, true);
        dispatcher->dispatchKey(released, false);
        frames(1);
    }
    // A current message id of -1 means no message is being handled. Checking views before that
    // could catch a board halfway through a change.
    bool settled() {
        return runUntil([] { return g_handlerMsg->getCurMsgId() == -1; });
    }
    // Arrow presses until the cursor stands on cell; false when it does not get there.
    bool cursorTo(int cell) {
        // Cells are numbered row by row, so cell / cols is the row and cell % cols the column.
        // With 9 columns, cell 40 is row 4, column 4.
        const int cols = g_logic->getBoardSize()[1];
        // A negative cursor cell means the cursor is not on the board yet, and its row and column
        // would be meaningless. One arrow press brings it on.
        if (game()->getBoard().getCursorCell() < 0) press(Key::KEY_RIGHT_ARROW);
        // The limit ends the search if the cursor gets stuck or swings between two cells. The
        // position is read afresh after every press, so nothing here depends on how far one press
        // moves the cursor.
        for (int presses = 0; presses < 40; ++presses) {
            const int at = game()->getBoard().getCursorCell();
            if (at == cell) return true;
            // The row is settled first, then the column. With 9 columns, going from cell 24 (row
            // 2, column 6) to cell 40 (row 4, column 4) presses Down while the rows differ, then
            // Left.
            if (cell / cols != at / cols)
                press(cell / cols < at / cols ? Key::KEY_UP_ARROW : Key::KEY_DOWN_ARROW);
            else
                press(cell % cols < at % cols ? Key::KEY_LEFT_ARROW : Key::KEY_RIGHT_ARROW);
        }
        // The loop looks before it presses, so the place reached by the fortieth press is checked
        // only here.
        return game()->getBoard().getCursorCell() == cell;
    }
    // Returns a copy, so a board saved before a move stays as it was while the game changes its
    // own.
    std::vector<int> board() const { return *g_logic->getBoard(); }
    // Every cell with a piece has a visible view, every other cell none.
    void expectViewsMatchTheBoard() const {
        for (int cell = 0; cell < static_cast<int>(board().size()); ++cell)
            EXPECT_EQ(view(cell) != nullptr, g_logic->getPiece(cell) >= 1) << cell;
    }
    static bool toastShown() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The toast is looked up by tag among the scene's direct children; with no running scene
        // the answer is false.
        return scene && scene->getChildByTag(Toast::kTag);
    }
};

// A small board with empty rows and gaps, cleared with arrows and Enter alone.
TEST_F(PlayExtrasTest, KeyboardCursorPlaysAWholeSmallBoard) {
    startMode(1);
    // Zeros are empty cells. The eight pieces make four pairs, the pictures 1 to 4 twice each,
    // with a wholly empty row between them for the cursor to cross.
    replaceBoard(8, 9, {{1, 2, 0, 2, 1}, {0, 0, 0, 0, 0}, {3, 0, 4, 4, 3}});
    // A failed ASSERT inside a helper returns from that helper alone, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    const int levelBefore = g_logic->getLevel();
    EXPECT_FALSE(game()->getBoard().isCursorShown());
    for (int pair = 0; pair < 4 && !g_logic->isWin(); ++pair) {
        // The hint's path begins and ends on the two pieces of a pair, so its ends are the cells
        // to choose. It is asked for anew each round because the board has changed.
        const std::vector<int> path = g_logic->hint();
        ASSERT_GE(path.size(), 2u) << "pair " << pair;
        for (int end : {path.front(), path.back()}) {
            ASSERT_TRUE(cursorTo(end)) << "pair " << pair << " cell " << end;
            EXPECT_TRUE(game()->getBoard().isCursorShown());
            press(Key::KEY_ENTER);
        }
        // The rules must let go of this pair before the next hint is taken; otherwise Enter could
        // act on a choice still being resolved.
        ASSERT_TRUE(runUntil([] { return g_logic->getChosenCells().empty(); }));
        ASSERT_TRUE(settled());
        expectViewsMatchTheBoard();
    }
    EXPECT_TRUE(runUntil([&] { return g_logic->getLevel() == levelBefore + 1; }));
    // Four pairs at 20 points each make 80.
    EXPECT_EQ(g_logic->getScoreOneGame(), 4 * 20);
}

// Four rounds each play one pair and take it back in a different way. Every round must end on the
// board and score it began with, so the next starts from a clean state and no undo step is left at
// the end.
TEST_F(PlayExtrasTest, UndoKeysAndButtonBringBackThePiecesAndTheScore) {
    startMode(1);
    struct Step {
        const char* how;
        Key key;
        Key released;  // what the window passes on when the key comes up
    };
    // Ctrl let go before the Z: its release is a plain key.
    for (const Step& step : {Step{"U", Key::KEY_U, Key::KEY_U}, Step{"Ctrl+Z", Key::KEY_UNDO, Key::KEY_UNDO},
                             Step{"Ctrl let go first", Key::KEY_UNDO, Key::KEY_OTHER},
                             Step{"button", Key::KEY_NONE, Key::KEY_NONE}}) {
        SCOPED_TRACE(step.how);
        const std::vector<int> before = board();
        const int score = g_logic->getScore();
        playPair();
        // Without a real change here, the wait for the old board below would pass even if undo did
        // nothing.
        ASSERT_NE(board(), before);
        // KEY_NONE marks the round that uses the button on the screen instead of a key.
        if (step.key == Key::KEY_NONE)
            tapWidget(controls()->getUndoButton());
        else
            press(step.key, step.released);
        ASSERT_TRUE(runUntil([&] { return board() == before; }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(g_logic->getScore(), score);
        EXPECT_TRUE(selectedCells().empty());
        expectViewsMatchTheBoard();
    }
    EXPECT_EQ(g_logic->getUndoSteps(), 0);
    // With nothing left to take back, the button is drawn fainter than full opacity.
    EXPECT_LT(controls()->getUndoButton()->getOpacity(), 255);
}

// The first redeal is spent with the button and the rest with S, then S is pressed once more. With
// three redeals that is one tap, two presses that work and a third that is refused.
TEST_F(PlayExtrasTest, ShuffleKeyAndButtonSpendTheRedealsThenSaySo) {
    startMode(1);
    const int redeals = g_logic->getNumRefresh();
    // At least two are needed so that both the button and the key get to spend one.
    ASSERT_GE(redeals, 2);
    // Counts how often each picture occurs. A redeal may move pieces but must not add, drop or
    // swap any, so the counts have to agree afterwards.
    std::map<int, int> pictures;
    for (int value : board())
        if (value >= 1) ++pictures[value];
    tapWidget(controls()->getShuffleButton());
    ASSERT_TRUE(runUntil([&] { return g_logic->getNumRefresh() == redeals - 1; }));
    ASSERT_TRUE(settled());
    while (g_logic->getNumRefresh() > 0) {
        // Remembered before the press, so the wait below sees exactly one redeal go.
        const int left = g_logic->getNumRefresh();
        press(Key::KEY_S);
        ASSERT_TRUE(runUntil([&] { return g_logic->getNumRefresh() == left - 1; }));
        ASSERT_TRUE(settled());
    }
    std::map<int, int> after;
    for (int value : board())
        if (value >= 1) ++after[value];
    EXPECT_EQ(after, pictures);
    expectViewsMatchTheBoard();
    // No toast may be up yet, or the wait after the refused press would prove nothing.
    EXPECT_FALSE(toastShown());
    const std::vector<int> dealt = board();
    press(Key::KEY_S);
    EXPECT_TRUE(runUntil([] { return toastShown(); }));
    EXPECT_EQ(board(), dealt);
    EXPECT_EQ(g_logic->getNumRefresh(), 0);
    // The refused press is not counted as a shuffle.
    EXPECT_EQ(g_logic->getStatistics().get(1, false).shuffles, redeals);
}

TEST_F(PlayExtrasTest, RelaxedSwitchOnTheMenuStartsGamesWithoutAClock) {
    engine::Button* relaxed = game()->getMenu()->getRelaxedButton();
    ASSERT_TRUE(relaxed && relaxed->isVisible());
    const std::string offTitle = relaxed->getTitleText();
    tapWidget(relaxed);
    ASSERT_TRUE(runUntil([] { return g_logic->isRelaxedSetting(); }));
    frames(1);
    EXPECT_NE(relaxed->getTitleText(), offTitle);
    startMode(1);
    EXPECT_FALSE(relaxed->isVisible());
    EXPECT_TRUE(controls()->getShuffleButton()->isVisible());
    EXPECT_TRUE(g_logic->isRelaxedGame());
    // A relaxed game still counts the time played although its game time stays at 0 and its bar
    // stays full. The value is read first because some time has already passed since the start.
    const float played = g_logic->getPlayedSeconds();
    seconds(5);
    EXPECT_EQ(game()->getTimeBar()->getPercent(), 100);
    EXPECT_EQ(g_logic->getGameTime(), 0.0f);
    EXPECT_NEAR(g_logic->getPlayedSeconds(), played + 5.0f, 0.05f);
}

// Deals are clearable unless the player allows any deal; the choice is kept for the next run.
TEST_F(PlayExtrasTest, UnsolvableDealsSwitchOnTheMenuTurnsTheProofOffAndOnAndIsKept) {
    // Language 1 is English and 0 is Vietnamese; the frame after each change lets the titles
    // follow.
    g_userInfo->languageGame = 1;
    frames(1);
    engine::Button* deals = game()->getMenu()->getUnsolvableDealsButton();
    ASSERT_TRUE(deals && deals->isVisible());
    EXPECT_TRUE(g_logic->hasSolvableDeals());
    EXPECT_EQ(deals->getTitleText(), "Solvable deals only: on");
    tapWidget(deals);
    ASSERT_TRUE(runUntil([] { return !g_logic->hasSolvableDeals(); }));
    frames(1);
    EXPECT_EQ(deals->getTitleText(), "Solvable deals only: off");
    g_userInfo->languageGame = 0;
    frames(1);
    EXPECT_EQ(deals->getTitleText(), "Chỉ chia bàn giải được: tắt");
    startMode(0);
    // A deal made with the proof off carries no solution; the deal at the end of the test, with
    // the proof on again, must have one.
    EXPECT_TRUE(g_logic->getDealSolution().empty());
    EXPECT_FALSE(deals->isVisible());
    // Left for the menu: a game left by quitting the program would come back instead of a deal.
    g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == IDLE; }));

    relaunchWithAds(adsOn);
    EXPECT_FALSE(g_logic->hasSolvableDeals());
    // The button is fetched again because the earlier pointer belongs to the menu from before the
    // relaunch.
    deals = game()->getMenu()->getUnsolvableDealsButton();
    ASSERT_TRUE(runUntil([&] { return deals->isVisible(); }));
    tapWidget(deals);
    ASSERT_TRUE(runUntil([] { return g_logic->hasSolvableDeals(); }));
    startMode(0);
    EXPECT_FALSE(g_logic->getDealSolution().empty());
}

TEST_F(PlayExtrasTest, StatisticsAfterAutoplayGamesMatchTheGamesPlayed) {
    {
        // The player lives only inside this block, so every comparison with its counts has to stay
        // here.
        Autoplay player(11);
        player.start();
        // Waits for four results and then for a running game, so that exactly one game has been
        // started but not finished when the counts are compared.
        ASSERT_TRUE(
            runUntil([&] { return player.getStats().results >= 4 && g_logic->getGameState() == PLAYING; }, 1800.0f));
        const Autoplay::Stats& stats = player.getStats();
        const PlayStatistics& statistics = g_logic->getStatistics();
        const int current = g_logic->getGameMode();
        const ModeStatistics& classic = statistics.get(0, false);
        const ModeStatistics& level = statistics.get(1, false);
        // The player counts games when they start, the statistics when they end, so the running
        // game is taken off its own mode. With 3 classic and 2 level games started and a level
        // game running, 3 and 1 are expected, which add up to the 4 results.
        EXPECT_EQ(classic.played, stats.classicGames - (current == 0));
        EXPECT_EQ(level.played, stats.levelGames - (current == 1));
        EXPECT_EQ(classic.played + level.played, stats.results);
        EXPECT_EQ(statistics.get(0, true).played + statistics.get(1, true).played, 0);
        // Holds for any run: wins cannot exceed games, nor the current streak the best one, nor
        // the best streak the wins. A fastest clear exists exactly when something was won.
        for (const ModeStatistics* s : {&classic, &level}) {
            EXPECT_LE(s->won, s->played);
            EXPECT_LE(s->streak, s->bestStreak);
            EXPECT_LE(s->bestStreak, s->won);
            EXPECT_EQ(static_cast<int>(s->fastestClear.size()) > 0, s->won > 0);
        }
        EXPECT_LE(classic.hints + level.hints, stats.hints);
    }
    // The panel shows the same numbers: the "played" row, timed and relaxed.
    StatisticsPanel* panel = StatisticsPanel::create(1);
    ASSERT_TRUE(panel);
    ASSERT_GE(panel->getRows().size(), 2u);
    // Row 0 is the heading. In the rows below, column 0 holds the title, 1 the timed figure and 2
    // the relaxed one.
    EXPECT_EQ(panel->getRows()[1][1], std::to_string(g_logic->getStatistics().get(1, false).played));
    EXPECT_EQ(panel->getRows()[1][2], "0");
}

TEST_F(PlayExtrasTest, KeysWaitWhileADialogLiesOverTheBoard) {
    startMode(1);
    // With the notice marked as not yet shown, the tap on the hint button brings up a dialog,
    // which this test needs over the board.
    g_userInfo->adNoticeShown = false;
    tapWidget(game()->getHintButton());
    ASSERT_TRUE(runUntil([this] { return topDialog() != nullptr; }));
    const std::vector<int> dealt = board();
    const int redeals = g_logic->getNumRefresh();
    // Arrows move the dialog's focus and Enter would answer it; the board's keys go nowhere.
    for (Key key : {Key::KEY_RIGHT_ARROW, Key::KEY_S, Key::KEY_U}) press(key);
    // Extra frames give a key that wrongly got through time to take effect before the checks.
    frames(5);
    EXPECT_NE(topDialog(), nullptr);
    // Still -1: the right arrow would have brought the cursor on had it reached the board.
    EXPECT_EQ(game()->getBoard().getCursorCell(), -1);
    EXPECT_TRUE(g_logic->getChosenCells().empty());
    EXPECT_EQ(board(), dealt);
    EXPECT_EQ(g_logic->getNumRefresh(), redeals);
}

TEST_F(PlayExtrasTest, TitlesAndStatisticsFollowThePlayersLanguage) {
    struct Case {
        int language;
        const char *relaxed, *statistics, *shuffle, *undo, *played;
    };
    for (const Case& c : {Case{0, "Thư giãn: tắt", "Thống kê", "Xáo bàn", "Đi lại", "Đã chơi"},
                          Case{1, "Relaxed: off", "Statistics", "Shuffle", "Undo", "Played"}}) {
        g_userInfo->languageGame = c.language;
        // The language changes without a relaunch, and one frame must be enough for the titles of
        // the menu and the play controls.
        frames(1);
        EXPECT_EQ(game()->getMenu()->getRelaxedButton()->getTitleText(), c.relaxed);
        EXPECT_EQ(game()->getMenu()->getStatisticsButton()->getTitleText(), c.statistics);
        EXPECT_EQ(controls()->getShuffleButton()->getTitleText(), c.shuffle);
        EXPECT_EQ(controls()->getUndoButton()->getTitleText(), c.undo);
        tapWidget(game()->getMenu()->getStatisticsButton());
        ASSERT_TRUE(game()->getMenu()->getStatisticsPanel());
        EXPECT_EQ(game()->getMenu()->getStatisticsPanel()->getRows()[1][0], c.played);
        game()->getMenu()->getStatisticsPanel()->close();
        EXPECT_FALSE(game()->getMenu()->getStatisticsPanel());
    }
}

// The panel lies over the menu: its tabs choose the mode, the button behind it cannot be
// reached, and its close button and the back key close it with the program still on the menu.
TEST_F(PlayExtrasTest, StatisticsPanelHasTabsAndClosesByItsButtonOrTheBackKey) {
    g_userInfo->languageGame = 1;
    frames(1);
    tapWidget(game()->getMenu()->getStatisticsButton());
    StatisticsPanel* panel = game()->getMenu()->getStatisticsPanel();
    ASSERT_TRUE(panel);
    // It opens on the first tab; the table's heading leaves the mode to the tab.
    EXPECT_EQ(panel->getMode(), 0);
    EXPECT_EQ(panel->getRows()[0], (std::vector<std::string>{"", "Timed", "Relaxed"}));
    tapWidget(panel->getTab(1));
    // Fetched again from the menu, so the checks do not rely on the same panel object surviving a
    // change of tab.
    panel = game()->getMenu()->getStatisticsPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getMode(), 1);
    EXPECT_EQ(panel->getRows()[0][0], "");
    // A tap on the menu's buttons under the fog changes nothing.
    tapWidget(game()->getMenu()->getStatisticsButton());
    tapWidget(game()->getClassicButton());
    frames(30);
    // The same pointer shows that the taps neither closed the panel nor opened another; the state
    // below shows that no classic game began.
    ASSERT_EQ(game()->getMenu()->getStatisticsPanel(), panel);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    tapWidget(panel->getCloseButton());
    EXPECT_FALSE(game()->getMenu()->getStatisticsPanel());

    tapWidget(game()->getMenu()->getStatisticsButton());
    ASSERT_TRUE(game()->getMenu()->getStatisticsPanel());
    // The arrows go the way they point, and stay on the last tab at either end.
    const struct {
        Key key;
        int mode;
    } steps[] = {{Key::KEY_LEFT_ARROW, 0}, {Key::KEY_RIGHT_ARROW, 1}, {Key::KEY_RIGHT_ARROW, 1},
                 {Key::KEY_LEFT_ARROW, 0}, {Key::KEY_TAB, 1},         {Key::KEY_TAB, 0}};
    // Left on the first tab and Right on the last change nothing, while Tab goes round: from 0 to
    // 1, then back to 0.
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(game()->getMenu()->getStatisticsPanel()->getMode(), step.mode) << static_cast<int>(step.key);
    }
    backKey();
    frames(30);
    EXPECT_FALSE(game()->getMenu()->getStatisticsPanel());
    // The back key was used up by the panel, so no dialog came up as well.
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_TRUE(game()->getMenu()->getStatisticsButton()->isVisible());
}

// One row per level cleared, the highest five, timed beside relaxed, as minutes and seconds.
TEST_F(PlayExtrasTest, StatisticsPanelListsTheFastestClearsOfTheHighestLevels) {
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before loadExtras reads it.
    std::ofstream(writable.path() / PlayStatistics::kFileName)
        << R"({"levelTimed":{"played":7,"won":6,"fastestClear":{"1":61.2,"2":75.8,"3":98.1,"4":120.4,"5":140,"7":601}},
               "levelRelaxed":{"played":1,"won":1,"fastestClear":{"2":240.5}}})";
    g_logic->loadExtras();
    g_userInfo->languageGame = 1;
    StatisticsPanel* panel = StatisticsPanel::create(1);
    ASSERT_TRUE(panel);
    const auto& rows = panel->getRows();
    // One heading, seven rows of totals and five rows of fastest clears.
    ASSERT_EQ(rows.size(), 1u + 7u + 5u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Played", "7", "1"}));
    const std::vector<std::vector<std::string>> fastest(rows.end() - 5, rows.end());
    // Six levels have a timed clear, so level 1 drops out, and level 6 has none and gets no row.
    // Times go to the nearest second: 75.8 becomes 1:16, 120.4 becomes 2:00, and the relaxed 240.5
    // becomes 4:01. A dash stands where that kind of game has no clear.
    EXPECT_EQ(fastest, (std::vector<std::vector<std::string>>{{"Fastest, level 7", "10:01", "-"},
                                                              {"Fastest, level 5", "2:20", "-"},
                                                              {"Fastest, level 4", "2:00", "-"},
                                                              {"Fastest, level 3", "1:38", "-"},
                                                              {"Fastest, level 2", "1:16", "4:01"}}));
}

}  // namespace
