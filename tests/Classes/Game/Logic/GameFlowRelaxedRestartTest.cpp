// Relaxed games, and a level begun again on its board or a new deal.
#include "GameFlowFixture.h"

namespace {

using namespace gameflow;

TEST_F(GameFlowTest, RelaxedGameHasNoClockAndLeavesTimedRecordsAlone) {
    startGame(1);
    playUntilSaved();
    ASSERT_FALSE(HasFatalFailure());
    const std::string timedStore = stored();
    const std::string leaderboard = leaderboardFile();
    const int timedScore = g_userInfo->getScore(1);

    g_handlerMsg->addMessageByFrame(ACTION_SET_RELAXED, 0, std::make_shared<int>(1));
    frames(1);
    startGame(1);
    EXPECT_TRUE(g_logic->isRelaxedGame());
    EXPECT_EQ(g_logic->getLevel(), 1);
    EXPECT_EQ(g_logic->getScore(), 0);
    EXPECT_EQ(g_logic->getCurGameInfo().time, 0);
    // Well past the level's 300 seconds.
    frames(60 * 310);
    EXPECT_EQ(screen->count(GUI_TIME_OUT), 0);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);
    EXPECT_NEAR(g_logic->getPlayedSeconds(), 310.0f, 0.5f);
    screen->received.clear();
    playUntilSaved();
    EXPECT_EQ(g_logic->getBonusOneGame(), 0);
    EXPECT_EQ(g_logic->getScore(), g_logic->getScoreOneGame());
    EXPECT_EQ(stored(), timedStore);
    EXPECT_EQ(leaderboardFile(), leaderboard);

    // The relaxed progress is its own, and the timed one comes back with the setting off.
    startGame(1);
    EXPECT_EQ(g_logic->getLevel(), 2);
    g_handlerMsg->addMessageByFrame(ACTION_SET_RELAXED, 0, std::make_shared<int>(0));
    g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
    ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
    startGame(1);
    EXPECT_FALSE(g_logic->isRelaxedGame());
    EXPECT_EQ(g_logic->getScore(), timedScore);
    EXPECT_EQ(g_logic->getLevel(), 2);

    const ModeStatistics& timed = g_logic->getStatistics().get(1, false);
    const ModeStatistics& relaxed = g_logic->getStatistics().get(1, true);
    EXPECT_EQ(timed.played, 1);
    EXPECT_EQ(relaxed.played, 2);  // the relaxed game that was left counts as played, not won
    EXPECT_EQ(relaxed.won, 1);
    EXPECT_EQ(relaxed.streak, 0);
    EXPECT_EQ(relaxed.bestStreak, 1);
    ASSERT_EQ(relaxed.fastestClear.count(1), 1u);
    EXPECT_GT(relaxed.fastestClear.at(1), 310.0f);
    EXPECT_LT(timed.fastestClear.at(1), 300.0f);
}

// F5 and N: the level begins again with the values it started with, on the board it was dealt
// (F5) or on a new deal of the same pictures (N).
TEST_F(GameFlowTest, RestartGivesTheLevelsBoardAndValuesAgainAndNewBoardANewDeal) {
    startGame(1);
    const BoardSnapshot start = {*g_logic->getBoard(), g_logic->getGameTime(), g_logic->getScore(), 0,
                                 g_logic->getNumHint(), g_logic->getNumRefresh()};
    playPair();
    frames(90);
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    g_handlerMsg->addMessageByFrame(ACTION_SHUFFLE, 0, nullptr);
    frames(5);
    ASSERT_NE(g_logic->getNumHint(), start.numHint);
    ASSERT_NE(g_logic->getScore(), start.score);

    for (const int action : {ACTION_RESTART_LEVEL, ACTION_NEW_BOARD}) {
        SCOPED_TRACE(action == ACTION_RESTART_LEVEL ? "restart" : "new board");
        g_handlerMsg->addMessageByFrame(ACTION_PAUSE, 0, nullptr);
        g_handlerMsg->addMessageByFrame(action, 0, nullptr);
        ASSERT_TRUE(runUntil(GUI_NEW_GAME));
        EXPECT_EQ(g_logic->getGameState(), PLAYING);
        EXPECT_EQ(g_logic->getLevel(), 1);
        EXPECT_EQ(g_logic->getScore(), start.score);
        EXPECT_EQ(g_logic->getScoreOneGame(), 0);
        EXPECT_EQ(g_logic->getNumHint(), start.numHint);
        EXPECT_EQ(g_logic->getNumRefresh(), start.numRefresh);
        EXPECT_FLOAT_EQ(g_logic->getGameTime(), start.gameTime);
        EXPECT_FALSE(g_logic->isHintLocked());
        EXPECT_EQ(g_logic->getUndoSteps(), 0);
        std::vector<int> dealt = *g_logic->getBoard();
        if (action == ACTION_RESTART_LEVEL) {
            EXPECT_EQ(dealt, start.board);
        }
        std::vector<int> pictures = start.board;
        std::sort(dealt.begin(), dealt.end());
        std::sort(pictures.begin(), pictures.end());
        EXPECT_EQ(dealt, pictures);
        playPair();
        frames(60);
    }
    // F5 after N gives N's deal, the level's board from then on.
    const std::vector<int> newDeal = g_logic->getLevelStart().board;
    g_handlerMsg->addMessageByFrame(ACTION_RESTART_LEVEL, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_NEW_GAME));
    EXPECT_EQ(*g_logic->getBoard(), newDeal);
    // Nothing was stored: the attempts given up are not the player's progress.
    EXPECT_EQ(stored(), "");
}

TEST_F(GameFlowTest, RestartIsRefusedOutsideAGameAndWhileAPairIsOnItsWay) {
    g_handlerMsg->addMessageByFrame(ACTION_RESTART_LEVEL, 0, nullptr);
    g_handlerMsg->addMessageByFrame(ACTION_NEW_BOARD, 0, nullptr);
    frames(3);
    EXPECT_EQ(screen->count(GUI_NEW_GAME), 0);
    startGame(0);
    const std::vector<int> path = g_logic->hint();
    ASSERT_GE(path.size(), 2u);
    g_logic->setChosenCells({path.front(), path.back()});
    g_logic->update(ACTION_RESTART_LEVEL, nullptr);
    frames(2);
    EXPECT_EQ(screen->count(GUI_NEW_GAME), 1);
}

}  // namespace
