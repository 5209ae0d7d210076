/*
 * Checks that dealt boards can be cleared to the end. LinkFinder is first held against the game's
 * path finder, since both must agree on which pieces connect. The deal tests then lay out a board,
 * shuffle it with randomBoard() and replay getDealSolution() in a second GameLogic. The level has
 * to be set before dealing, as it selects the shift the solution counts on. Last, DealSolver is
 * run directly on tiny boards with known answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Game/Logic/AStar/Generator.h"
#include "Game/Logic/AStar/Heuristic.h"
#include "Game/Logic/DealSolver.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/LinkFinder.h"
#include "Game/Logic/RandomSource.h"
#include "RandomBoards.h"
#include "TestResources.h"
#include "engine/base/Log.h"

namespace {

TEST(LinkFinder, AgreesWithThePathFinderOnEveryPairOfRandomBoards) {
    TestResources resources;
    // A fixed seed gives the same boards on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (auto [rows, cols, fill] : {std::tuple{9, 12, 50}, {9, 12, 90}, {13, 20, 30}, {6, 6, 70}, {13, 20, 80}}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<int> cells = randomBoard(rows, cols, fill, random, 3);
            auto generator = AStar::Generator::create();
            generator->setHeuristic(&AStar::Heuristic::euclidean);
            generator->setDiagonalMovement(false);
            // The world size takes columns first, unlike the rows-first order used elsewhere here.
            generator->setWorldSize({cols, rows});
            for (int id = 0; id < rows * cols; ++id)
                if (cells[id] == -1) generator->addCollision(id);
            // The generator is handed a pointer, so cells has to stay alive and unchanged while
            // paths are searched.
            generator->setBoard(&cells);
            const LinkFinder finder(rows, cols, cells);
            for (int a = 0; a < rows * cols; ++a)
                for (int b = a + 1; b < rows * cols; ++b) {
                    if (cells[a] < 1 || cells[b] < 1) continue;
                    ASSERT_EQ(finder.links(a, b), !generator->findPath(a, b).empty())
                        << rows << "x" << cols << " cells " << a << " and " << b;
                }
        }
    }
}

int piecesOn(const std::vector<int>& cells) {
    // Pictures are numbered from 1; 0 and -1 are cells without a piece.
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](int v) { return v >= 1; }));
}

// Plays the deal's solution by the game's own rules: each pair must show one picture and have a
// path of the game's path finder when its turn comes, and the board must end empty.
void expectSolutionClears(GameLogic& logic, int rows, int cols, int level) {
    // A copy, so that the replay starts from the board as it was dealt.
    const std::vector<int> dealt = *logic.getBoard();
    const auto solution = logic.getDealSolution();
    // Each pair removes two pieces, so a complete solution has exactly half as many pairs as the
    // board has pieces.
    ASSERT_EQ(static_cast<int>(solution.size()) * 2, piecesOn(dealt));
    GameLogic player;
    player.restoreBoard(rows, cols, dealt);
    // The replay needs the level of the deal: with another shift the pieces would move differently
    // after a pair, and later cell numbers would no longer fit.
    player.setLevel(level);
    for (const auto& [a, b] : solution) {
        // The path is sought on the board as the earlier pairs left it, so the pairs are valid
        // only in this order.
        ASSERT_FALSE(player.findPath(a, b).empty()) << "pair " << a << ", " << b;
        player.setChosenCells({a, b});
        player.move();
    }
    EXPECT_TRUE(player.isWin());
}

struct DealCase {
    int rows;
    int cols;
    int kind;
};

// GoogleTest finds this overload by its name and uses it to show the parameter in failure
// messages.
void PrintTo(const DealCase& c, std::ostream* out) { *out << c.rows << "x" << c.cols << " shift " << c.kind; }

class SolvableDeals : public ::testing::TestWithParam<DealCase> {};

// Every configured board size with every shift: seeded deals, each one cleared by its solution.
TEST_P(SolvableDeals, EveryDealIsClearedByItsSolution) {
    const auto [rows, cols, kind] = GetParam();
    TestResources resources;
    engine::Log::setEnabled(false);
    // The seed comes from the parameters, 9120 for 9 x 12 with shift 0, so a case deals the same
    // boards whether run alone or with the others.
    RandomSource::getInstance().seed(1000 * rows + 10 * cols + kind);
    GameLogic logic;
    logic.setLevel(kind + 1);
    for (int deal = 0; deal < 1000; ++deal) {
        logic.restoreBoard(rows, cols, GameLogic::newBoardLayout(rows, cols));
        logic.randomBoard();
        // A fatal assertion in the helper only leaves the helper; this wrapper makes it end the
        // loop at the first bad deal too.
        ASSERT_NO_FATAL_FAILURE(expectSolutionClears(logic, rows, cols, kind + 1)) << "deal " << deal;
    }
}

std::vector<DealCase> configuredCases() {
    std::vector<DealCase> cases;
    // With the classic board sizes of the start screen: small 12 x 16 and large 14 x 20.
    for (auto [rows, cols] : {std::pair{9, 12}, {10, 12}, {10, 14}, {11, 16}, {12, 16}, {12, 18}, {13, 16}, {13, 20}, {14, 20}})
        for (int kind = 0; kind < GameLogic::kShiftKinds; ++kind) cases.push_back({rows, cols, kind});
    return cases;
}

// Test names may hold only letters, digits and underscores and must be unique, hence forms like
// 9x12_shift0.
INSTANTIATE_TEST_SUITE_P(ConfiguredBoards, SolvableDeals, ::testing::ValuesIn(configuredCases()), [](const auto& info) {
    return std::to_string(info.param.rows) + "x" + std::to_string(info.param.cols) + "_shift" +
           std::to_string(info.param.kind);
});

TEST(SolvableDeals, ShufflesMidGameKeepThePiecesAndStayClearable) {
    TestResources resources;
    engine::Log::setEnabled(false);
    RandomSource::getInstance().seed(3);
    for (int kind = 0; kind < GameLogic::kShiftKinds; ++kind) {
        GameLogic logic;
        logic.setLevel(kind + 1);
        logic.restoreBoard(13, 20, GameLogic::newBoardLayout(13, 20));
        logic.randomBoard();
        // Play a third of the game, then deal what is left again.
        const auto solution = logic.getDealSolution();
        // 13 x 20 holds 9 x 16 = 144 pieces, so 72 pairs: 24 are played and 96 pieces remain to be
        // dealt again.
        for (size_t k = 0; k < solution.size() / 3; ++k) {
            logic.setChosenCells({solution[k].first, solution[k].second});
            logic.move();
        }
        std::vector<int> before = *logic.getBoard();
        logic.randomBoard();
        std::vector<int> after = *logic.getBoard();
        // A shuffle may change which picture a cell shows but not which cells are occupied; the
        // sorted comparison below adds that no picture is lost or gained.
        for (size_t id = 0; id < before.size(); ++id) EXPECT_EQ(before[id] >= 1, after[id] >= 1) << "cell " << id;
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(before, after);
        expectSolutionClears(logic, 13, 20, kind + 1);
    }
}

TEST(SolvableDeals, PiecesThatCannotAllPairAreDealtAsBeforeAndTheSettingTurnsTheCheckOff) {
    TestResources resources;
    GameLogic logic;
    logic.setLevel(2);
    // 7 x 7 holds nine pieces: one picture is left without a partner.
    logic.restoreBoard(7, 7, GameLogic::newBoardLayout(7, 7));
    logic.randomBoard();
    EXPECT_TRUE(logic.getDealSolution().empty());
    EXPECT_EQ(piecesOn(*logic.getBoard()), 9);
    logic.setSolvableDeals(false);
    // 5 x 8 = 40 pieces could pair up, so the empty solution here is due to the setting alone. The
    // deal must still offer a first move.
    logic.restoreBoard(9, 12, GameLogic::newBoardLayout(9, 12));
    logic.randomBoard();
    EXPECT_TRUE(logic.getDealSolution().empty());
    EXPECT_FALSE(logic.hint().empty());
}

TEST(DealSolver, KnowsADeadEndAndGivesUpPastItsBudget) {
    // Two pictures crossed in a closed two-by-two block with no way round: A B / B A on a
    // board whose corridor is walled off.
    const int rows = 4, cols = 4;
    std::vector<int> cells = {-1, -1, -1, -1, -1, 1, 2, -1, -1, 2, 1, -1, -1, -1, -1, -1};
    // The shift callback does nothing, so pieces stay in place after a pair is taken.
    DealSolver solver(rows, cols, [](std::vector<int>&, int, int) {});
    EXPECT_FALSE(solver.provesClearable(cells));
    // Equal pictures are now side by side and link directly, with no corridor needed.
    cells = {-1, -1, -1, -1, -1, 1, 1, -1, -1, 2, 2, -1, -1, -1, -1, -1};
    ASSERT_TRUE(solver.provesClearable(cells));
    EXPECT_EQ(solver.solution().size(), 2u);
    // The final 0 is the budget. The board just proved clearable now gives false, so false means
    // not proved within the budget, and not that the board is a dead end.
    DealSolver hurried(
        rows, cols, [](std::vector<int>&, int, int) {}, 0);
    EXPECT_FALSE(hurried.provesClearable(cells));
}

}  // namespace
