// Boards left without a pair, and actions that come when they mean nothing.
#include "GameFlowFixture.h"

namespace {

using namespace gameflow;

// A full 13 x 20 board with exactly one pair that can be matched, and no pair left once it is
// gone: the pieces are exchanged at random, a change kept when it joins no more pairs.
std::vector<int> boardWithOneLastPair(GameLogic& scratch) {
    const int rows = 13, cols = 20;
    std::vector<int> cells(rows * cols, 0);
    std::vector<int> inner;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int id = r * cols + c;
            if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1)
                cells[id] = -1;
            else if (r >= 2 && c >= 2 && r < rows - 2 && c < cols - 2)
                inner.push_back(id);
        }
    const int pairA = 4 * cols + 5, pairB = 4 * cols + 6;
    std::vector<int> others;
    for (int id : inner)
        if (id != pairA && id != pairB) others.push_back(id);
    std::vector<int> pictures;
    for (int p = 1; p <= 36; ++p)
        for (int k = 0; k < (p == 36 ? 2 : 4); ++k) pictures.push_back(p);
    for (size_t k = 0; k < others.size(); ++k) cells[others[k]] = pictures[k];
    cells[pairA] = cells[pairB] = 36;

    auto pairsOn = [&scratch, &inner](const std::vector<int>& board) {
        scratch.restoreBoard(rows, cols, board);
        int count = 0;
        for (size_t i = 0; i < inner.size(); ++i)
            for (size_t j = i + 1; j < inner.size(); ++j)
                count += board[inner[i]] >= 1 && !scratch.findPath(inner[i], inner[j]).empty();
        return count;
    };
    auto cost = [&](const std::vector<int>& board) {
        std::vector<int> after = board;
        after[pairA] = after[pairB] = 0;
        return pairsOn(board) - 1 + pairsOn(after);
    };
    std::mt19937 random(5);
    int current = cost(cells);
    for (int step = 0; step < 20000 && current > 0; ++step) {
        std::vector<int> next = cells;
        std::swap(next[others[random() % others.size()]], next[others[random() % others.size()]]);
        const int value = cost(next);
        if (value <= current) {
            cells = std::move(next);
            current = value;
        }
    }
    return current == 0 ? cells : std::vector<int>{};
}

TEST_F(GameFlowTest, DeadBoardIsDealtAgainWithoutUsingARefresh) {
    startGame(1);
    auto scratch = GameLogic::create();
    const std::vector<int> cells = boardWithOneLastPair(*scratch);
    ASSERT_FALSE(cells.empty()) << "no board with a single last pair was found";
    g_logic->restoreBoard(13, 20, cells);
    const int refreshes = g_logic->getNumRefresh();
    screen->received.clear();
    playPair();
    ASSERT_FALSE(HasFatalFailure());
    frames(2);
    EXPECT_EQ(screen->count(GUI_BOARD_REFRESHED), 1);
    EXPECT_EQ(g_logic->getNumRefresh(), refreshes);
    EXPECT_FALSE(g_logic->hint().empty());

    // The refresh action deals again too, and that one is counted.
    g_handlerMsg->addMessageByFrame(ACTION_REFRESH, 0, nullptr);
    frames(3);
    EXPECT_EQ(screen->count(GUI_BOARD_REFRESHED), 2);
    EXPECT_EQ(g_logic->getNumRefresh(), refreshes - 1);
}

// Actions that arrive when they no longer fit the game: none scores, ends or saves anything.
TEST_F(GameFlowTest, StrayActionsNeitherScoreNorEndNorSave) {
    startGame(1);
    const int score = g_logic->getScore();
    const int hints = g_logic->getNumHint();

    // Two empty corridor cells hold equal values but are no pair.
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(1 * 12 + 1));
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(1 * 12 + 2));
    frames(10);
    EXPECT_EQ(screen->count(GUI_PIECE_CHOSEN), 0);
    EXPECT_TRUE(g_logic->getChosenCells().empty());

    // A hint asked for while the player's pair is on its way: the pair is played once, no hint.
    const std::vector<int> path = g_logic->hint();
    ASSERT_GE(path.size(), 2u);
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.front()));
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.back()));
    g_handlerMsg->addMessage(ACTION_HINT, 0.0f, nullptr);
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    frames(30);
    EXPECT_EQ(screen->count(GUI_PAIR_MATCHED), 1);
    EXPECT_EQ(screen->count(GUI_SHOW_HINT), 0);
    EXPECT_EQ(g_logic->getNumHint(), hints);
    EXPECT_EQ(g_logic->getScore(), score + 20);

    // A win after the game was lost on time changes nothing.
    g_logic->update(ACTION_TIME_OUT, nullptr);
    const int level = g_logic->getLevel();
    g_logic->update(ACTION_WIN, nullptr);
    EXPECT_EQ(g_logic->getResult(), LOSE);
    EXPECT_EQ(g_logic->getLevel(), level);

    // After leaving, a late time-out does not end the game and a late save stores nothing.
    const std::string before = stored();
    g_logic->update(ACTION_QUIT_GAME, nullptr);
    g_logic->update(ACTION_TIME_OUT, nullptr);
    g_logic->update(ACTION_SAVE_GAME, nullptr);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_EQ(stored(), before);
}

}  // namespace
