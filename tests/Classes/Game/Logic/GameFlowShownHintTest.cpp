// A hint that shows its pair instead of playing it, and the classic board's size.
#include "GameFlowFixture.h"

namespace {

using namespace gameflow;

// Shown or played, a hint spends one from the stock, starts the 30-second rest and counts as a
// hint used; only the played one takes the pair.
TEST_F(GameFlowTest, AShownHintSpendsWhatAPlayedHintSpendsAndLeavesThePairToThePlayer) {
    for (const bool shows : {false, true}) {
        SCOPED_TRACE(shows ? "shows the pair" : "plays the pair");
        g_handlerMsg->addMessageByFrame(ACTION_SET_HINT_SHOWS_PAIR, 0, std::make_shared<int>(shows ? 1 : 0));
        startGame(1);
        ASSERT_EQ(g_logic->hintShowsPair(), shows);
        const std::vector<int> before = *g_logic->getBoard();
        const int hints = g_logic->getNumHint();
        const int score = g_logic->getScore();
        const int used = g_logic->getStatistics().get(1, false).hints;
        const std::vector<int> path = g_logic->hint();
        g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
        ASSERT_TRUE(runUntil(GUI_SHOW_HINT));
        frames(30);
        EXPECT_EQ(g_logic->getNumHint(), hints - 1);
        EXPECT_TRUE(g_logic->isHintLocked());
        EXPECT_EQ(g_logic->getSecondLockHint(), GameLogic::kHintLockSeconds);
        EXPECT_EQ(g_logic->getStatistics().get(1, false).hints, used + 1);
        EXPECT_EQ(cellsOf(screen->last(GUI_SHOW_HINT)->payload), path);
        if (shows) {
            EXPECT_EQ(*g_logic->getBoard(), before);
            EXPECT_EQ(g_logic->getScore(), score);
            EXPECT_EQ(g_logic->getShownHint(), path);
            EXPECT_TRUE(g_logic->getChosenCells().empty());
            // The player takes the pair shown: it scores as their own match.
            g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.front()));
            g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.back()));
            ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
            EXPECT_TRUE(g_logic->getShownHint().empty());
        } else {
            // Level 1 does not shift: the pair's cells are empty.
            EXPECT_EQ((*g_logic->getBoard())[path.front()], 0);
            EXPECT_EQ((*g_logic->getBoard())[path.back()], 0);
            EXPECT_TRUE(g_logic->getShownHint().empty());
        }
        EXPECT_EQ(g_logic->getScore(), score + 20);
        // A second hint during the rest gives nothing, in both.
        g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
        frames(5);
        EXPECT_EQ(g_logic->getNumHint(), hints - 1);
        g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
        ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
    }
    // The setting is kept for the next run.
    g_logic = GameLogic::create();
    EXPECT_TRUE(g_logic->hintShowsPair());
}

TEST_F(GameFlowTest, AShownHintGoesWhenThePlayerChoosesAnotherPieceOrTheBoardIsShuffled) {
    g_handlerMsg->addMessageByFrame(ACTION_SET_HINT_SHOWS_PAIR, 0, std::make_shared<int>(1));
    startGame(0);
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_SHOW_HINT));
    const std::vector<int> path = g_logic->getShownHint();
    ASSERT_GE(path.size(), 2u);
    int other = -1;
    for (int id = 0; id < static_cast<int>(g_logic->getBoard()->size()); ++id)
        if ((*g_logic->getBoard())[id] >= 1 && id != path.front() && id != path.back()) other = id;
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(other));
    frames(3);
    EXPECT_TRUE(g_logic->getShownHint().empty());
    g_handlerMsg->addMessage(ACTION_CANCEL_CHOICE, 0.0f, nullptr);
    frames(3);
    frames(60 * (GameLogic::kHintLockSeconds + 1));
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_SHOW_HINT));
    ASSERT_FALSE(g_logic->getShownHint().empty());
    g_handlerMsg->addMessageByFrame(ACTION_SHUFFLE, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_BOARD_SHUFFLED));
    EXPECT_TRUE(g_logic->getShownHint().empty());
}

// The size chosen on the start screen makes the classic board; level mode keeps its own boards.
TEST_F(GameFlowTest, BoardSizeMakesTheClassicBoardAndItsTimeAndLeavesLevelModeAlone) {
    const struct {
        int size, rows, cols, time;
    } cases[] = {{BoardSize::kSmall, 12, 16, 480}, {BoardSize::kLarge, 14, 20, 800}, {BoardSize::kMedium, 9, 12, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        g_handlerMsg->addMessageByFrame(ACTION_SET_BOARD_SIZE, 0, std::make_shared<int>(c.size));
        startGame(0);
        EXPECT_EQ(g_logic->getBoardSize()[0], c.rows);
        EXPECT_EQ(g_logic->getBoardSize()[1], c.cols);
        EXPECT_EQ(g_logic->getCurGameInfo().time, c.time);
        EXPECT_NEAR(g_logic->getGameTime(), static_cast<float>(c.time), 0.5f);
        EXPECT_FALSE(g_logic->getDealSolution().empty());
        // Changed during a game, the size waits for the next one.
        g_logic->update(ACTION_SET_BOARD_SIZE, std::make_shared<int>((c.size + 1) % BoardSize::kCount));
        EXPECT_EQ(g_logic->getCurGameInfo().time, c.time);
        g_logic->update(ACTION_SET_BOARD_SIZE, std::make_shared<int>(c.size));
        g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
        ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
        startGame(1);
        EXPECT_EQ(g_logic->getBoardSize()[0], 9);
        EXPECT_EQ(g_logic->getCurGameInfo().time, 300);
        g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
        ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
    }
}

}  // namespace
