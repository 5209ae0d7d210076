// The player's own re-deal and taking back a match.
#include "GameFlowFixture.h"

namespace {

using namespace gameflow;

std::map<int, int> picturesOf(const std::vector<int>& board) {
    std::map<int, int> counts;
    for (int value : board)
        if (value >= 1) ++counts[value];
    return counts;
}

struct PlayState {
    std::vector<int> board;
    int score, scoreOneGame, hints, refreshes;
    bool operator==(const PlayState&) const = default;
};

PlayState playState() {
    return {*g_logic->getBoard(), g_logic->getScore(), g_logic->getScoreOneGame(), g_logic->getNumHint(),
            g_logic->getNumRefresh()};
}

TEST_F(GameFlowTest, ShuffleSpendsOneRedealKeepsThePicturesAndSaysSoAtZero) {
    startGame(1);
    ASSERT_EQ(g_logic->getNumRefresh(), 2);
    const auto pictures = picturesOf(*g_logic->getBoard());
    for (int left : {1, 0}) {
        g_handlerMsg->addMessageByFrame(ACTION_SHUFFLE, 0, nullptr);
        ASSERT_TRUE(runUntil(GUI_BOARD_SHUFFLED));
        EXPECT_EQ(g_logic->getNumRefresh(), left);
        EXPECT_EQ(picturesOf(*g_logic->getBoard()), pictures);
        EXPECT_FALSE(g_logic->hint().empty());
    }
    const std::vector<int> board = *g_logic->getBoard();
    g_handlerMsg->addMessageByFrame(ACTION_SHUFFLE, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_NO_SHUFFLE_LEFT));
    frames(2);
    EXPECT_EQ(*g_logic->getBoard(), board);
    EXPECT_EQ(g_logic->getNumRefresh(), 0);
    EXPECT_EQ(screen->count(GUI_BOARD_SHUFFLED), 2);
    // Not the message of a stuck board dealt again by itself.
    EXPECT_EQ(screen->count(GUI_BOARD_REFRESHED), 0);
    EXPECT_EQ(g_logic->getStatistics().get(1, false).shuffles, 2);
    // The re-deals spent are the player's: they are what the game stores.
    playUntilSaved();
    EXPECT_EQ(g_userInfo->getRefresh(1), 1);
}

// Every shift kind: three pairs played, then taken back one by one, each undo giving exactly
// the board, scores and counts from before its pair; one more undo does nothing.
TEST_F(GameFlowTest, UndoTakesBackEachMatchExactlyUnderEveryShiftKind) {
    startGame(1);
    for (int level = 1; level <= GameLogic::kShiftKinds; ++level) {
        SCOPED_TRACE(level);
        g_logic->setLevel(level);
        g_handlerMsg->addMessageByFrame(ACTION_NEW_GAME, 0, nullptr);
        ASSERT_TRUE(runUntil(GUI_NEW_GAME));
        std::vector<PlayState> before;
        for (int pair = 0; pair < 3; ++pair) {
            before.push_back(playState());
            playPair();
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_EQ(g_logic->getUndoSteps(), 3);
        for (int step = 2; step >= 0; --step) {
            const float clock = g_logic->getGameTime();
            g_handlerMsg->addMessageByFrame(ACTION_UNDO, 0, nullptr);
            ASSERT_TRUE(runUntil(GUI_MOVE_UNDONE));
            EXPECT_EQ(playState(), before[static_cast<size_t>(step)]) << "undo to before pair " << step;
            EXPECT_LT(g_logic->getGameTime(), clock);
        }
        const int undone = screen->count(GUI_MOVE_UNDONE);
        g_handlerMsg->addMessageByFrame(ACTION_UNDO, 0, nullptr);
        frames(3);
        EXPECT_EQ(screen->count(GUI_MOVE_UNDONE), undone);
        EXPECT_EQ(playState(), before[0]);
    }
}

TEST_F(GameFlowTest, HintsAutomaticMatchCanBeUndoneButTheHintStaysSpent) {
    startGame(1);
    const PlayState before = playState();
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    frames(1);
    // While the hinted pair is on its way, undo has nothing to take back and leaves it alone.
    ASSERT_EQ(g_logic->getChosenCells().size(), 2u);
    g_handlerMsg->addMessageByFrame(ACTION_UNDO, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    EXPECT_EQ(g_logic->getScore(), 20);
    g_handlerMsg->addMessageByFrame(ACTION_UNDO, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_MOVE_UNDONE));
    PlayState expected = before;
    expected.hints -= 1;
    EXPECT_EQ(playState(), expected);
    EXPECT_EQ(g_logic->getStatistics().get(1, false).hints, 1);
}

}  // namespace
