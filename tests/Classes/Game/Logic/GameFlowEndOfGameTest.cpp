// Winning, losing and hints, and the stored progress at the limits of its counters.
#include "GameFlowFixture.h"

namespace {

using namespace gameflow;

TEST_F(GameFlowTest, WinningALevelScoresPairsAndSecondsAndStoresProgress) {
    startGame(1);
    EXPECT_EQ(screen->ids(), (std::vector<int>{GUI_LOGIC_READY, GUI_NEW_GAME}));

    // Two different pictures: both are marked, then both unmarked, and nothing scores.
    const std::vector<int>& board = *g_logic->getBoard();
    int a = -1, b = -1;
    for (int id = 0; id < static_cast<int>(board.size()) && b < 0; ++id) {
        if (board[id] < 1) continue;
        if (a < 0)
            a = id;
        else if (board[id] != board[a])
            b = id;
    }
    auto first = cell(a);
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, first);
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(b));
    ASSERT_TRUE(runUntil(GUI_UNSELECT));
    EXPECT_EQ(screen->count(GUI_PIECE_CHOSEN), 2);
    EXPECT_EQ(screen->received[2].payload, first);
    EXPECT_EQ(cellsOf(screen->last(GUI_UNSELECT)->payload), (std::vector<int>{a, b}));
    EXPECT_EQ(g_logic->getScore(), 0);
    EXPECT_TRUE(g_logic->getChosenCells().empty());

    // A third touch while a pair is being resolved is ignored.
    const std::vector<int> pair = g_logic->hint();
    int other = -1;
    for (int id = 0; id < static_cast<int>(board.size()); ++id)
        if (board[id] >= 1 && id != pair.front() && id != pair.back()) other = id;
    screen->received.clear();
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(pair.front()));
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(pair.back()));
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(other));
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    EXPECT_EQ(screen->count(GUI_PIECE_CHOSEN), 2);
    EXPECT_EQ(cellsOf(screen->last(GUI_PAIR_MATCHED)->payload), pair);
    EXPECT_EQ(g_logic->getScore(), 20);

    playUntilSaved();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(screen->ids().back(), GUI_GAME_SAVED);
    EXPECT_EQ(screen->count(GUI_LEVEL_CLEAR), 1);
    EXPECT_EQ(g_logic->getResult(), WIN);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_EQ(g_logic->getLevel(), 2);
    const int bonus = static_cast<int>(g_logic->getGameTime());
    EXPECT_GT(bonus, 250);
    EXPECT_EQ(g_logic->getBonusOneGame(), bonus);
    EXPECT_EQ(g_logic->getScoreOneGame(), 20 * 20);
    EXPECT_EQ(g_logic->getScore(), 20 * 20 + bonus);
    EXPECT_EQ(g_logic->getNumHint(), 4 + 2);
    EXPECT_EQ(g_logic->getNumRefresh(), 2 + 1);
    EXPECT_EQ(stored(), R"({"enableMusic":1,"enableSound":1,"enableVibrate":1,"languageGame":-1,"localDate":"",)"
                        R"("rateApp":0,"dataClassic":")" +
                            record(-1, -1, -1, 0) + R"(","dataModern":")" + record(2, 6, 3, 400 + bonus) + R"("})");
    frames(3);
    EXPECT_NE(leaderboardFile().find("\"score\":" + std::to_string(400 + bonus)), std::string::npos);

    // The next game starts from what was stored: level 2 is the 10 x 12 board.
    screen->received.clear();
    startGame(1);
    EXPECT_EQ(g_logic->getBoardSize()[0], 10);
    EXPECT_EQ(g_logic->getScore(), 400 + bonus);
}

// A won game's result enters the score table with the progress its save stores. When that
// progress cannot be stored (its file cannot be replaced), the result is shown for the rest of the
// run and gone at the next start, as the win is from the statistics.
TEST_F(GameFlowTest, AResultWhoseProgressIsNotStoredIsNotInTheNextStartsScoreTable) {
    startGame(1);
    const std::filesystem::path progressFile = resources.root / "data" / "UserDefault.json";
    std::filesystem::remove(progressFile);
    std::filesystem::create_directory(progressFile);
    playUntilSaved();
    ASSERT_FALSE(HasFatalFailure());
    ScoreTable shown;
    shown.load();
    EXPECT_EQ(shown.entries(ScoreTable::kLevelMode).size(), 1u) << "shown in this run";

    std::filesystem::remove(progressFile);
    g_logic.reset();
    engine::UserDefault::destroyInstance();
    g_userInfo = UserInfo::create();
    g_userInfo->setLocalData();
    ASSERT_EQ(g_userInfo->getLevel(1), -1);
    g_logic = GameLogic::create();
    ScoreTable next;
    next.load();
    EXPECT_TRUE(next.entries(ScoreTable::kLevelMode).empty());
    EXPECT_EQ(g_logic->getStatistics().get(1, false).won, 0);
}

// A run through the levels keeps one row in the score table: each won or lost level moves it on
// to that level and the run's score, also across a restart of the program.
TEST_F(GameFlowTest, ALevelRunKeepsOneScoreTableRowAtTheLevelItPlayed) {
    resources.write("res/configLevel.json",
                    R"({"levels":[{"row":9,"col":12,"time":600},{"row":9,"col":12,"time":600},)"
                    R"({"row":9,"col":12,"time":2}]})");
    g_logic = GameLogic::create();
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        screen->received.clear();
        startGame(1);
        if (level == 3) {
            playPair();
            ASSERT_TRUE(runUntil(GUI_GAME_SAVED));
            ASSERT_EQ(g_logic->getResult(), LOSE);
        } else {
            playUntilSaved();
            ASSERT_FALSE(HasFatalFailure());
        }
        ScoreTable table;
        table.load();
        ASSERT_EQ(table.entries(ScoreTable::kLevelMode).size(), 1u);
        EXPECT_EQ(table.entries(ScoreTable::kLevelMode).front().level, level);
        EXPECT_EQ(table.entries(ScoreTable::kLevelMode).front().score, g_logic->getScore());
        if (level == 2) g_logic = GameLogic::create();
    }
}

TEST_F(GameFlowTest, ClassicWinAddsRefreshesButNoHints) {
    startGame(0);
    playUntilSaved();
    ASSERT_FALSE(HasFatalFailure());
    const int bonus = g_logic->getBonusOneGame();
    EXPECT_EQ(g_logic->getLevel(), 2);
    EXPECT_EQ(g_logic->getNumHint(), 0);
    EXPECT_EQ(g_logic->getNumRefresh(), 4);
    EXPECT_EQ(g_userInfo->getScore(0), 400 + bonus);
    EXPECT_EQ(g_userInfo->getLevel(1), -1);
    EXPECT_NE(stored().find(R"("dataClassic":")" + record(2, 0, 4, 400 + bonus) + "\""), std::string::npos);
}

TEST_F(GameFlowTest, RunningOutOfTimeLosesAndKeepsThePairsPlayed) {
    resources.write("res/configLevel.json", R"({"levels":[{"row":9,"col":12,"time":3}]})");
    g_logic = GameLogic::create();
    startGame(1);
    const unsigned started = engine::Director::getInstance()->getTotalFrames();
    playPair();
    ASSERT_TRUE(runUntil(GUI_GAME_SAVED));
    const Received* timeOut = screen->last(GUI_TIME_OUT);
    ASSERT_TRUE(timeOut);
    // Three seconds of 60 frames, and a frame or two for the messages.
    EXPECT_NEAR(static_cast<int>(timeOut->frame - started), 180, 3);
    EXPECT_EQ(screen->count(GUI_LEVEL_CLEAR), 0);
    EXPECT_EQ(g_logic->getResult(), LOSE);
    EXPECT_EQ(g_logic->getLevel(), 1);
    EXPECT_EQ(g_logic->getGameTime(), 0.0f);
    EXPECT_EQ(g_userInfo->getLevel(1), 1);
    EXPECT_EQ(g_userInfo->getScore(1), 20);
}

TEST_F(GameFlowTest, HintPlaysAPairAndLocksForThirtySeconds) {
    startGame(1);
    const std::vector<int>& board = *g_logic->getBoard();
    const std::vector<int> expected = g_logic->hint();
    int lone = -1;
    for (int id = 0; id < static_cast<int>(board.size()); ++id)
        if (board[id] >= 1 && id != expected.front() && id != expected.back()) lone = id;
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(lone));
    frames(2);
    screen->received.clear();
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_PAIR_MATCHED));
    ASSERT_EQ(screen->ids(), (std::vector<int>{GUI_UNSELECT, GUI_SHOW_HINT, GUI_PAIR_MATCHED}));
    EXPECT_EQ(cellsOf(screen->received[0].payload), std::vector<int>{lone});
    EXPECT_EQ(cellsOf(screen->received[1].payload), expected);
    EXPECT_EQ(cellsOf(screen->received[2].payload), expected);
    EXPECT_NEAR(static_cast<int>(screen->received[2].frame - screen->received[1].frame), 10, 1);
    EXPECT_EQ(board[expected.front()], 0);
    EXPECT_EQ(board[expected.back()], 0);
    EXPECT_EQ(g_logic->getNumHint(), 3);
    EXPECT_EQ(g_logic->getScore(), 20);

    // Locked: a second hint changes nothing.
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    frames(20);
    EXPECT_EQ(screen->count(GUI_SHOW_HINT), 1);
    EXPECT_EQ(g_logic->getNumHint(), 3);

    // Pausing stops the countdown and the clock.
    ASSERT_TRUE(runUntil(GUI_HINT_COUNTDOWN));
    ASSERT_TRUE(runUntil(GUI_HINT_COUNTDOWN));
    g_handlerMsg->addMessage(ACTION_PAUSE, 0.0f, nullptr);
    frames(2);
    const float clock = g_logic->getGameTime();
    const int countdowns = screen->count(GUI_HINT_COUNTDOWN);
    frames(5 * 60);
    EXPECT_EQ(screen->count(GUI_HINT_COUNTDOWN), countdowns);
    EXPECT_EQ(g_logic->getGameTime(), clock);
    g_handlerMsg->addMessage(ACTION_RESUME, 0.0f, nullptr);

    ASSERT_TRUE(runUntil(GUI_HINT_UNLOCKED, 40 * 60));
    frames(2);
    std::vector<int> seconds;
    std::vector<unsigned> at;
    for (const Received& r : screen->received)
        if (r.id == GUI_HINT_COUNTDOWN) {
            seconds.push_back(r.secondsLocked);
            at.push_back(r.frame);
        }
    ASSERT_EQ(seconds.size(), 30u);
    for (int k = 0; k < 30; ++k) EXPECT_EQ(seconds[k], 29 - k);
    for (size_t k = 1; k < at.size(); ++k)
        if (k != static_cast<size_t>(countdowns)) {
            EXPECT_NEAR(static_cast<int>(at[k] - at[k - 1]), 60, 1) << k;
        }
    // The unlock comes in the frame of the last countdown, on the lane that is not held up.
    EXPECT_EQ(screen->last(GUI_HINT_UNLOCKED)->frame, at.back());
    EXPECT_FALSE(g_logic->isHintLocked());

    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_SHOW_HINT, 5));
}

TEST_F(GameFlowTest, LeavingAGameLosesItsUnsavedPoints) {
    startGame(1);
    playPair();
    EXPECT_EQ(g_logic->getScore(), 20);
    g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
    ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    // Nothing that was still on its way ends or saves the game that was left.
    g_handlerMsg->addMessageByFrame(ACTION_TIME_OUT, 0, nullptr);
    g_handlerMsg->addMessageByFrame(ACTION_WIN, 0, nullptr);
    g_handlerMsg->addMessageByFrame(ACTION_SAVE_GAME, 0, nullptr);
    frames(5);
    EXPECT_EQ(screen->count(GUI_TIME_OUT) + screen->count(GUI_LEVEL_CLEAR) + screen->count(GUI_GAME_SAVED), 0);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_EQ(stored(), "");
    g_handlerMsg->addMessageByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(1));
    ASSERT_TRUE(runUntil(GUI_LOGIC_READY));
    EXPECT_EQ(g_logic->getScore(), 0);
    EXPECT_EQ(g_logic->getLevel(), 1);
}

// Stored progress at the ends of int and the largest configured gains: every counter stops at
// its limit, through a hint, a played pair, a win and the save, instead of wrapping round.
TEST_F(GameFlowTest, CountersAtTheEndsOfIntStayThereThroughPlayWinAndSave) {
    resources.write("res/configLevel.json", R"({"moveScore":1000000,"addHint":1000000,"addRefresh":1000000,
        "levels":[{"row":9,"col":12,"time":3600}]})");
    g_logic = GameLogic::create();
    g_userInfo->saveData(1, INT_MAX, INT_MIN, INT_MIN, INT_MAX - 5);
    startGame(1);
    EXPECT_EQ(g_logic->getBoardSize()[0], 9);
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    EXPECT_EQ(g_logic->getNumHint(), INT_MIN);
    EXPECT_EQ(g_logic->getScore(), INT_MAX);
    EXPECT_EQ(g_logic->getScoreOneGame(), 1000000);

    playUntilSaved();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(g_logic->getResult(), WIN);
    EXPECT_GT(g_logic->getBonusOneGame(), 3500);
    EXPECT_EQ(g_userInfo->getLevel(1), INT_MAX);
    EXPECT_EQ(g_userInfo->getHint(1), INT_MIN + 1000000);
    EXPECT_EQ(g_userInfo->getRefresh(1), INT_MIN + 1000000);
    EXPECT_EQ(g_userInfo->getScore(1), INT_MAX);
    EXPECT_EQ(g_logic->getScoreOneGame(), 20 * 1000000);

    // The lowest level plays the last board, as any level before the first does.
    g_userInfo->saveData(1, INT_MIN, 0, 0, 0);
    screen->received.clear();
    startGame(1);
    EXPECT_EQ(g_logic->getCurGameInfo(), (GameInfo{9, 12, 3600}));
    playPair();
    EXPECT_EQ(g_logic->getScore(), 1000000);
}

}  // namespace
