/*
 * Drives GameLogic through its public calls and checks the boards it deals, the paths and hints it
 * finds, the counts it restores and the messages it logs. The fixture writes small configuration
 * files, seeds the shared RandomSource and fills the global g_userInfo before it creates the
 * logic, so a test starts from known input. Tests then either call initLogic with a mode followed
 * by newGame to get a dealt board, or hand their own cells to restoreBoard. The two GameLogicSizes
 * tests skip the fixture and check dimensions alone. Log switches, the random source and
 * g_userInfo are process-wide, so what one test changes can reach the next unless it is put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "Engine/GameClient.h"
#include "Engine/User/UserInfo.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/RandomSource.h"
#include "LogCapture.h"
#include "TestResources.h"
#include "engine/io/UserDefault.h"

namespace {

class GameLogicBoardTest : public ::testing::Test {
protected:
    // Mode 0 takes its board from configClassic.json and mode 1 from configLevel.json. The files
    // are written before GameLogic::create, so they are in place whenever the logic reads them.
    void SetUp() override {
        resources.write("res/configClassic.json", R"({"row":13,"col":20,"time":400,"refresh":5,"hint":1})");
        resources.write("res/configLevel.json",
                        R"({"levels":[{"row":9,"col":12,"time":120},{"row":10,"col":12,"time":150},
                                      {"row":11,"col":16,"time":200}]})");
        engine::Log::setEnabled(false);
        RandomSource::getInstance().seed(7);
        g_userInfo = UserInfo::create();
        logic = GameLogic::create();
    }
    // The logic goes before g_userInfo, so the user data outlives it. Logging is a global switch
    // and has to be turned back on for later tests.
    void TearDown() override {
        logic.reset();
        g_userInfo.reset();
        engine::Log::setEnabled(true);
    }
    // Counts the cells per picture, skipping -1 (outer ring) and 0 (empty). A picture that is
    // absent has no key, so two results compare equal when the same pictures occur equally often,
    // wherever they lie.
    std::map<int, int> pictureCounts() const {
        std::map<int, int> counts;
        for (int value : *logic->getBoard())
            if (value >= 1) ++counts[value];
        return counts;
    }

    TestResources resources;
    std::unique_ptr<GameLogic> logic;
};

// The outer two cells on each side hold no pictures, which fixes the picture count: 9x12 leaves 5
// * 8 = 40 cells, or 10 pictures of four, and 13x20 leaves 9 * 16 = 144 cells, or 36 pictures of
// four.
TEST_F(GameLogicBoardTest, NewBoardsHaveRingsCorridorAndFourOfEachPicture) {
    struct Case {
        int mode;
        int rows, cols, pictures;
        bool full;
    };
    for (const Case& c : {Case{1, 9, 12, 10, false}, Case{0, 13, 20, 36, true}}) {
        logic->initLogic(c.mode);
        logic->newGame();
        EXPECT_EQ(logic->getGameState(), PLAYING);
        ASSERT_EQ(logic->getBoardSize()[0], c.rows);
        ASSERT_EQ(logic->getBoardSize()[1], c.cols);
        EXPECT_EQ(logic->isFullBoard(), c.full);
        const std::vector<int>& board = *logic->getBoard();
        // The size is asserted rather than expected because the loops below index the vector by
        // row and column, and a shorter board would be read out of bounds.
        ASSERT_EQ(board.size(), static_cast<size_t>(c.rows * c.cols));
        for (int r = 0; r < c.rows; ++r) {
            for (int col = 0; col < c.cols; ++col) {
                const int value = board[r * c.cols + col];
                if (r == 0 || col == 0 || r == c.rows - 1 || col == c.cols - 1)
                    EXPECT_EQ(value, -1) << r << "," << col;
                else if (r == 1 || col == 1 || r == c.rows - 2 || col == c.cols - 2)
                    EXPECT_EQ(value, 0) << r << "," << col;
                else
                    EXPECT_GE(value, 1) << r << "," << col;
            }
        }
        const auto counts = pictureCounts();
        EXPECT_EQ(static_cast<int>(counts.size()), c.pictures);
        for (auto [picture, count] : counts) {
            EXPECT_GE(picture, 1);
            EXPECT_LE(picture, c.pictures);
            EXPECT_EQ(count, 4);
        }
        // The deal stops at a board that has a pair.
        EXPECT_FALSE(logic->hint().empty());
    }
}

TEST_F(GameLogicBoardTest, FirstRunStartsFromTheConfiguration) {
    logic->initLogic(0);
    EXPECT_EQ(logic->getLevel(), 1);
    EXPECT_EQ(logic->getNumHint(), 1);
    EXPECT_EQ(logic->getNumRefresh(), 5);
    EXPECT_EQ(logic->getScore(), 0);
    // The arguments are mode, level, hints, re-deals and score. The same logic object picks them
    // up at the next initLogic, and the stored 0 re-deals must be kept, not replaced by a default.
    g_userInfo->saveData(1, 3, 7, 0, 990);
    logic->initLogic(1);
    EXPECT_EQ(logic->getLevel(), 3);
    EXPECT_EQ(logic->getNumHint(), 7);
    EXPECT_EQ(logic->getNumRefresh(), 0);
    EXPECT_EQ(logic->getScore(), 990);
    // Levels count from 1, so level 3 is the third entry of configLevel.json.
    EXPECT_EQ(logic->getCurGameInfo(), (GameInfo{11, 16, 200}));
    logic->newGame();
    EXPECT_EQ(logic->getBoardSize()[0], 11);
    EXPECT_FLOAT_EQ(logic->getGameTime(), 200.0f);
}

// Hints and re-deals have no lower limit: a count of -1 that a game saved is the player's, and
// only a mode never saved starts from the configuration.
TEST_F(GameLogicBoardTest, StoredCountsOfMinusOneSurviveARestart) {
    // Destroying the UserDefault instance makes the new UserInfo load what was stored instead of
    // sharing live state. setLocalData has to run before initLogic asks for the values.
    const auto restart = [this] {
        engine::UserDefault::destroyInstance();
        g_userInfo = UserInfo::create();
        g_userInfo->setLocalData();
        logic = GameLogic::create();
    };
    g_userInfo->saveData(0, 2, -1, -1, 300);
    // A level of -1 marks mode 1 as never saved, so its -1 counts are ignored, while mode 0 has
    // level 2 and keeps its own. The level configuration names no hint or refresh, and the logic
    // then starts with 4 and 2.
    g_userInfo->saveData(1, -1, -1, -1, 0);
    restart();
    logic->initLogic(0);
    EXPECT_EQ(logic->getLevel(), 2);
    EXPECT_EQ(logic->getNumHint(), -1);
    EXPECT_EQ(logic->getNumRefresh(), -1);
    logic->initLogic(1);
    EXPECT_EQ(logic->getLevel(), 1);
    EXPECT_EQ(logic->getNumHint(), 4);
    EXPECT_EQ(logic->getNumRefresh(), 2);
}

TEST_F(GameLogicBoardTest, ADealMovesPicturesOnlyAmongOccupiedCells) {
    logic->initLogic(1);
    logic->newGame();
    // This is a copy, since getBoard points at the live board that randomByPos changes. The ids
    // are row * 12 + column, so 40 is row 3, column 4, and the four chosen cells lie inside the
    // corridor.
    std::vector<int> board = *logic->getBoard();
    // Empty a few cells, as matches do.
    for (int id : {26, 27, 40, 55}) board[id] = 0;
    logic->restoreBoard(9, 12, board);
    const auto before = pictureCounts();
    logic->randomByPos();
    const std::vector<int>& after = *logic->getBoard();
    EXPECT_EQ(pictureCounts(), before);
    // Compares occupancy only: a cell may hold another picture afterwards, but a filled cell stays
    // filled and an emptied one stays empty.
    for (size_t id = 0; id < board.size(); ++id) EXPECT_EQ(after[id] >= 1, board[id] >= 1) << id;
    EXPECT_NE(after, board);
}

TEST_F(GameLogicBoardTest, SeedMakesDealsReproducible) {
    logic->initLogic(0);
    RandomSource::getInstance().seed(42);
    logic->newGame();
    const std::vector<int> first = *logic->getBoard();
    // Dealing advances the generator, so the seed must be set again right before the second
    // newGame for the two boards to match.
    RandomSource::getInstance().seed(42);
    logic->newGame();
    EXPECT_EQ(*logic->getBoard(), first);
    RandomSource::getInstance().seed(43);
    logic->newGame();
    EXPECT_NE(*logic->getBoard(), first);
}

TEST_F(GameLogicBoardTest, QueriesAndPairSearchOrder) {
    // Two pairs that connect: the hint takes the one whose first cell is highest, and within it
    // the highest partner.
    std::vector<int> cells(9 * 12, 0);
    // Builds the ring of a 9x12 board: ids below 12 are row 0, ids from 96 = 8 * 12 are row 8, and
    // remainders 0 and 11 are the first and last columns.
    for (int id = 0; id < 9 * 12; ++id)
        if (id < 12 || id >= 96 || id % 12 == 0 || id % 12 == 11) cells[id] = -1;
    cells[26] = cells[28] = 5;
    cells[62] = cells[64] = 6;
    cells[66] = 6;
    logic->restoreBoard(9, 12, cells);
    // Cell 66 is the highest that has a partner, and 64 is preferred to 62. The path runs from the
    // first cell to the partner and includes both ends.
    EXPECT_EQ(logic->hint(), (std::vector<int>{66, 65, 64}));
    // A cell has no path to itself, and 26 and 62 hold different pictures (5 and 6), so both
    // searches give an empty path.
    EXPECT_EQ(logic->findPath(26, 26), std::vector<int>{});
    EXPECT_EQ(logic->findPath(26, 62), std::vector<int>{});
    EXPECT_EQ(logic->findPath(26, 28), (std::vector<int>{26, 27, 28}));
    EXPECT_EQ(logic->getPiece(62), 6);
    // The column is in x and the row in y: 25 = 2 * 12 + 1 gives x = 1 and y = 2.
    const engine::Vec2 at = logic->getRowColById(25);
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, 2.0f);
    EXPECT_FALSE(logic->isWin());
    EXPECT_FALSE(logic->hasChosePiece());
    logic->setChosenCells({26});
    EXPECT_TRUE(logic->hasChosePiece());
}

// The board queries the screens make on every frame log only while the trace is on.
TEST_F(GameLogicBoardTest, BoardQueriesLogOnlyWithTheTrace) {
    logic->initLogic(0);
    logic->newGame();
    for (bool trace : {false, true}) {
        engine::Log::setTraceEnabled(trace);
        LogCapture log;
        logic->getPiece(30);
        logic->isFullBoard();
        // The trace switch is global, so it goes off again before the check. With it on, the two
        // queries log one message each.
        engine::Log::setTraceEnabled(false);
        EXPECT_EQ(log.messages().size(), trace ? 2u : 0u) << trace;
    }
}

// A deal the planner rearranged logs its pieces under a text of their own, so the log shows one
// deal, not two.
TEST_F(GameLogicBoardTest, APlannedDealLogsItsPiecesApartFromTheRandomDeal) {
    LogCapture log;
    logic->initLogic(0);
    bool planned = false;
    // The generator runs on from one game to the next, so the deals differ until one needs the
    // planner. Clearing the log per game keeps the messages of earlier deals out of the search.
    for (int game = 0; game < 200 && !planned; ++game) {
        log.clear();
        logic->newGame();
        const std::vector<std::string> messages = log.messages();
        const auto mark = std::find(messages.begin(), messages.end(), "deal planned to be clearable");
        if (mark == messages.end()) continue;
        planned = true;
        // The search starts at the mark, so pieces logged before the planner stepped in do not
        // count. rfind with position 0 tests for a prefix.
        EXPECT_TRUE(
            std::none_of(mark, messages.end(), [](const std::string& m) { return m.rfind("random Piece", 0) == 0; }));
        EXPECT_TRUE(
            std::any_of(mark, messages.end(), [](const std::string& m) { return m.rfind("planned Piece", 0) == 0; }));
    }
    // Without this the test would pass without having checked a planned deal.
    ASSERT_TRUE(planned) << "no deal needed the planner";
}

TEST_F(GameLogicBoardTest, BoardsWithoutRoomForPiecesNeverHang) {
    // Ring and corridor take up 4 rows and 4 columns, so a 4x4 board has no cell for a picture and
    // counts as won at once.
    resources.write("res/configClassic.json", R"({"row":4,"col":4,"time":10})");
    logic = GameLogic::create();
    logic->initLogic(0);
    logic->newGame();
    EXPECT_TRUE(logic->isWin());
    EXPECT_TRUE(logic->hint().empty());
    // Classic defaults without a file: a board of nothing at all.
    resources.write("res/configClassic.json", "");
    logic = GameLogic::create();
    logic->initLogic(0);
    logic->newGame();
    EXPECT_TRUE(logic->getBoard()->empty());
    EXPECT_TRUE(logic->hint().empty());
}

TEST(GameLogicSizes, BoardsWhoseCellsOverflowAnIntAreLeftEmpty) {
    engine::Log::setEnabled(false);
    TestResources resources;
    auto logic = GameLogic::create();
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and would then match the empty cell list.
    // Both dimensions must come back as 0, so that they agree with the empty board.
    logic->restoreBoard(65536, 65536, {});
    EXPECT_EQ(logic->getBoardSize()[0], 0);
    EXPECT_EQ(logic->getBoardSize()[1], 0);
    EXPECT_TRUE(logic->getBoard()->empty());
    EXPECT_TRUE(logic->hint().empty());
    engine::Log::setEnabled(true);
}

TEST(GameLogicSizes, FullBoardIsExactlyThirteenByTwenty) {
    engine::Log::setEnabled(false);
    TestResources resources;
    // The first element names std::tuple so that the list's type can be deduced, and the others
    // convert to it. The near misses are one row and one column short, and as no cells are passed,
    // the dimensions decide the result.
    for (auto [rows, cols, full] : {std::tuple{13, 20, true}, {12, 20, false}, {13, 19, false}}) {
        auto logic = GameLogic::create();
        logic->restoreBoard(rows, cols, {});
        EXPECT_EQ(logic->isFullBoard(), full) << rows << "x" << cols;
    }
    engine::Log::setEnabled(true);
}

}  // namespace
