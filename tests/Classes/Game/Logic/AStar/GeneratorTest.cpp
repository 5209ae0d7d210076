/*
 * Checks the path search that joins two pieces through empty cells with at most two turns. Random
 * boards are solved twice, by the generator and by a plain search over all candidate shapes, and
 * both must agree on whether a path exists and how many cells it has. Fixed boards then pin down
 * the typical shapes, the limits of the board, the rule for a single step and the distance
 * estimates. A cell holds -1 for a wall, 0 for empty and a positive id for a piece; a position has
 * x as column and y as row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "Game/Logic/AStar/Generator.h"
#include "Game/Logic/AStar/Heuristic.h"
#include "engine/base/Log.h"

namespace {

using AStar::Generator;
using AStar::Vec2i;

// A board with the wall ring and the empty corridor; inner cells filled by the caller.
struct Board {
    int rows;
    int cols;
    std::vector<int> cells;

    // Cells start as 0, then the outermost ring becomes -1. The ring of empty cells just inside it
    // lets paths run around the pieces.
    Board(int rows_, int cols_) : rows(rows_), cols(cols_), cells(rows_ * cols_, 0) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1) at(r, c) = -1;
    }
    // Cells are stored row by row: on a board 12 wide, row 2 and column 3 give cell 27.
    int& at(int r, int c) { return cells[r * cols + c]; }
    int id(int r, int c) const { return r * cols + c; }
    bool inner(int r, int c) const { return r >= 2 && c >= 2 && r < rows - 2 && c < cols - 2; }
};

// Configured as the game configures it: walls registered, Euclidean estimate, no diagonals.
std::unique_ptr<Generator> generatorFor(Board& board) {
    auto generator = Generator::create();
    generator->setHeuristic(&AStar::Heuristic::euclidean);
    generator->setDiagonalMovement(false);
    // Width comes first here, while addCollision() below takes the row first.
    generator->setWorldSize({board.cols, board.rows});
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.cols; ++c)
            if (board.at(r, c) == -1) generator->addCollision(r, c);
    // Hands over the address of the cells, so later changes to pieces are seen without another
    // call, and the board must outlive the generator. Walls were registered one by one above, so a
    // wall added later would not be noticed.
    generator->setBoard(&board.cells);
    return generator;
}

// Walks the corner points of a candidate path; empty when the path revisits a cell or
// crosses a cell that is neither empty nor an end.
std::vector<int> walk(const Board& board, const std::vector<Vec2i>& corners) {
    // Needs at least one corner. The start is added here; the loop then adds each cell it steps
    // onto, so a corner shared by two segments is counted once.
    std::vector<int> ids{board.id(corners[0].y, corners[0].x)};
    for (size_t k = 1; k < corners.size(); ++k) {
        Vec2i at = corners[k - 1];
        const Vec2i to = corners[k];
        while (!(at == to)) {
            // The difference of the two comparisons is -1, 0 or 1, a step of one cell towards the
            // corner. Neighbouring corners share a row or a column, so only one of x and y
            // changes.
            at.x += (to.x > at.x) - (to.x < at.x);
            at.y += (to.y > at.y) - (to.y < at.y);
            ids.push_back(board.id(at.y, at.x));
        }
    }
    // A set drops duplicates, so a smaller size means that some cell was entered twice, as when a
    // segment doubles back.
    const std::set<int> unique(ids.begin(), ids.end());
    if (unique.size() != ids.size()) return {};
    // Leaves out the first and last cells, which hold the pieces to be joined. Walls are refused
    // here too, since -1 is not 0.
    for (size_t k = 1; k + 1 < ids.size(); ++k)
        if (board.cells[ids[k]] != 0) return {};
    return ids;
}

// Every path with at most two turns is horizontal-vertical-horizontal through some column or
// vertical-horizontal-vertical through some row (straight and one-turn paths are the cases
// where a segment has no length). The fewest cells over all of them, or 0 when none is legal.
size_t shortestLegalLength(const Board& board, int a, int b) {
    // Turns a cell id back into column and row: 27 on a board 12 wide is x 3, y 2.
    const Vec2i from{a % board.cols, a / board.cols};
    const Vec2i to{b % board.cols, b / board.cols};
    size_t best = 0;
    auto consider = [&](const std::vector<Vec2i>& corners) {
        const std::vector<int> ids = walk(board, corners);
        // 0 serves as no path so far, which is unambiguous because a path has at least its
        // starting cell.
        if (!ids.empty() && (best == 0 || ids.size() < best)) best = ids.size();
    };
    // Two pieces in row 2 at columns 3 and 8 with others between them are joined through row 1: 1
    // cell, then 6, then 1, which makes 8. The second loop finds that one; this loop covers the
    // shapes that cross over in a column.
    for (int c = 0; c < board.cols; ++c) consider({from, {c, from.y}, {c, to.y}, to});
    for (int r = 0; r < board.rows; ++r) consider({from, {from.x, r}, {to.x, r}, to});
    return best;
}

int turnsOf(const Board& board, const std::vector<int>& path) {
    int turns = 0;
    for (size_t k = 2; k < path.size(); ++k) {
        // A step changes the id by 1 or -1 along a row and by the width or its negative along a
        // column, so two unequal differences in succession mean a turn. Paths of one or two cells
        // have none.
        const int before = path[k - 1] - path[k - 2];
        const int after = path[k] - path[k - 1];
        if (before != after) ++turns;
    }
    (void)board;
    return turns;
}

// The path joins a to b in unit steps through empty cells.
::testing::AssertionResult isLegalPath(const Board& board, int a, int b, const std::vector<int>& path) {
    if (path.size() < 2 || path.front() != a || path.back() != b)
        return ::testing::AssertionFailure() << "does not run from " << a << " to " << b;
    for (size_t k = 1; k < path.size(); ++k) {
        // Rows and columns are compared apart because ids alone mislead at the edge: on a board 12
        // wide, cells 11 and 12 differ by 1 but lie 1 row and 11 columns apart.
        const int dr = std::abs(path[k] / board.cols - path[k - 1] / board.cols);
        const int dc = std::abs(path[k] % board.cols - path[k - 1] % board.cols);
        if (dr + dc != 1) return ::testing::AssertionFailure() << "jumps at step " << k;
        // The last cell is exempt, as it holds the target piece.
        if (k + 1 < path.size() && board.cells[path[k]] != 0)
            return ::testing::AssertionFailure() << "crosses the occupied cell " << path[k];
    }
    if (turnsOf(board, path) > 2) return ::testing::AssertionFailure() << "turns more than twice";
    return ::testing::AssertionSuccess();
}

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEnabled(false); }
    void TearDown() override { engine::Log::setEnabled(true); }
};

TEST_F(GeneratorTest, AgreesWithExhaustiveSearchOnRandomBoards) {
    // The fixed seed gives the same boards and pairs in each run, so a failure can be repeated.
    // The raw numbers are reduced with % because the standard fixes the engine's output but not
    // that of its distributions.
    std::mt19937 random(20240611);
    // Rows and columns include two cells of border on each side, which leaves 5 by 8 and 9 by 16
    // cells for pieces.
    const std::pair<int, int> sizes[] = {{9, 12}, {13, 20}};
    int joinable = 0, checked = 0;
    for (auto [rows, cols] : sizes) {
        for (int fillPercent = 0; fillPercent <= 100; fillPercent += 10) {
            for (int boardIndex = 0; boardIndex < 150; ++boardIndex) {
                Board board(rows, cols);
                std::vector<int> pieces;
                for (int r = 2; r < rows - 2; ++r)
                    for (int c = 2; c < cols - 2; ++c)
                        if (static_cast<int>(random() % 100) < fillPercent) {
                            board.at(r, c) = 1 + static_cast<int>(random() % 36);
                            pieces.push_back(board.id(r, c));
                        }
                // A pair needs two pieces; boards with no fill always end here.
                if (pieces.size() < 2) continue;
                auto generator = generatorFor(board);
                for (int pair = 0; pair < 25; ++pair) {
                    // The same piece may be drawn twice; such a pair is skipped below and not
                    // counted.
                    const int a = pieces[random() % pieces.size()];
                    const int b = pieces[random() % pieces.size()];
                    if (a == b) continue;
                    const std::vector<int> path = generator->findPath(a, b);
                    const size_t expected = shortestLegalLength(board, a, b);
                    ++checked;
                    if (expected == 0) {
                        // A failed ASSERT leaves the test at once, so the first disagreement is
                        // the one reported.
                        ASSERT_TRUE(path.empty()) << rows << "x" << cols << " fill " << fillPercent << ": a path for "
                                                  << a << "-" << b << " that cannot exist";
                        continue;
                    }
                    ++joinable;
                    ASSERT_TRUE(isLegalPath(board, a, b, path))
                        << rows << "x" << cols << " fill " << fillPercent << " pair " << a << "-" << b;
                    // Both sizes count cells, ends included. Only the length has to match, as
                    // several shortest paths may exist.
                    ASSERT_EQ(path.size(), expected) << "not a shortest path for " << a << "-" << b;
                }
            }
        }
    }
    // Guards against a test that passes because it hardly checked anything. The most there can be
    // is 2 sizes, 11 fills, 150 boards and 25 pairs, or 82500; the second bound makes sure that
    // many of them had a path.
    EXPECT_GT(checked, 40000);
    EXPECT_GT(joinable, 10000);
}

TEST_F(GeneratorTest, ShapesOfTheGame) {
    // Every inner cell starts occupied, so a path has just the cells cleared below and the outer
    // corridor to run through.
    Board board(9, 12);
    for (int r = 2; r < 7; ++r)
        for (int c = 2; c < 10; ++c) board.at(r, c) = 9;
    auto generator = generatorFor(board);

    // Side by side.
    board.at(4, 4) = board.at(4, 5) = 3;
    EXPECT_EQ(generator->findPath(board.id(4, 4), board.id(4, 5)), (std::vector<int>{board.id(4, 4), board.id(4, 5)}));

    // Same row, empty cells between.
    board.at(5, 3) = board.at(5, 7) = 4;
    board.at(5, 4) = board.at(5, 5) = board.at(5, 6) = 0;
    EXPECT_EQ(generator->findPath(board.id(5, 3), board.id(5, 7)),
              (std::vector<int>{board.id(5, 3), board.id(5, 4), board.id(5, 5), board.id(5, 6), board.id(5, 7)}));

    // Top inner row, pieces between: up into the corridor, along it, down again.
    board.at(2, 3) = board.at(2, 8) = 5;
    const std::vector<int> around = generator->findPath(board.id(2, 3), board.id(2, 8));
    EXPECT_TRUE(isLegalPath(board, board.id(2, 3), board.id(2, 8), around));
    // Both ends plus the six corridor cells of row 1, from column 3 to column 8.
    EXPECT_EQ(around.size(), 8u);
    EXPECT_EQ(around[1], board.id(1, 3));
    EXPECT_EQ(turnsOf(board, around), 2);

    // A corner of the left column and one of the right column: only three turns would do.
    board.at(4, 2) = board.at(6, 9) = 6;
    EXPECT_TRUE(generator->findPath(board.id(4, 2), board.id(6, 9)).empty());
}

TEST_F(GeneratorTest, OutOfRangeCellsAndMissingRingAreRefusedSafely) {
    Board board(9, 12);
    auto generator = generatorFor(board);
    EXPECT_TRUE(generator->findPath(-1, 30).empty());
    // 108 is one past the last cell, 107.
    EXPECT_TRUE(generator->findPath(30, 9 * 12).empty());

    // No walls and a board of all empty cells but the two ends: the search stays inside.
    std::vector<int> open(5 * 5, 0);
    open[0] = open[24] = 7;
    // Gets no estimate, no diagonal setting and no walls, so this also runs the generator on its
    // defaults; the edge of the world alone must stop the search.
    Generator bare;
    bare.setWorldSize({5, 5});
    bare.setBoard(&open);
    const std::vector<int> path = bare.findPath(0, 24);
    // Corner to corner takes four steps across and four down, which is nine cells with the start.
    EXPECT_EQ(path.size(), 9u);
    EXPECT_EQ(path.front(), 0);
    EXPECT_EQ(path.back(), 24);
}

TEST_F(GeneratorTest, ChainQueriesAndWalls) {
    Generator generator;
    generator.setWorldSize({12, 9});
    // Each node points to the one before it, so the four form a chain from left back to start.
    // They live on the stack and are not for the generator to free.
    AStar::Node start({2, 2}, nullptr);
    AStar::Node right({3, 2}, &start);
    AStar::Node down({3, 3}, &right);
    AStar::Node left({2, 3}, &down);
    // Direction 1 is a step to x + 1 and direction 0 a step to y + 1. A missing node or two nodes
    // that are not neighbours give -1, as below.
    EXPECT_EQ(generator.getDir(&start, &right), 1);
    EXPECT_EQ(generator.getDir(&right, &down), 0);
    EXPECT_EQ(generator.getDir(nullptr, &right), -1);
    EXPECT_EQ(generator.getDir(&start, &down), -1);
    EXPECT_EQ(generator.getTotalDir(&start), 0);
    // Counts turns, not steps: the first step has nothing before it to turn from, so the chain
    // reads 0, 0, 1, 2.
    EXPECT_EQ(generator.getTotalDir(&right), 0);
    EXPECT_EQ(generator.getTotalDir(&down), 1);
    EXPECT_EQ(generator.getTotalDir(&left), 2);
    EXPECT_EQ(generator.getId(&down), 3 + 3 * 12);
    EXPECT_EQ(generator.getId(static_cast<AStar::Node*>(nullptr)), -1);

    // The three forms name a cell as row and column, as a position, and as an id: here x 5, y 4,
    // then x 6, y 1, then id 31, which is x 7, y 2.
    generator.addCollision(4, 5);
    generator.addCollision(Vec2i{6, 1});
    generator.addCollision(2 * 12 + 7);
    EXPECT_TRUE(generator.detectCollision({5, 4}));
    EXPECT_TRUE(generator.detectCollision({6, 1}));
    EXPECT_TRUE(generator.detectCollision({7, 2}));
    // Positions outside the world count as walls without being registered; with a width of 12 the
    // last valid x is 11.
    EXPECT_TRUE(generator.detectCollision({-1, 0}));
    EXPECT_TRUE(generator.detectCollision({12, 0}));
    EXPECT_FALSE(generator.detectCollision({5, 5}));
    generator.removeCollision(4, 5);
    EXPECT_FALSE(generator.detectCollision({5, 4}));
    generator.clearCollisions();
    EXPECT_FALSE(generator.detectCollision({6, 1}));

    // The nodes are created with new and given up to releaseNodes() below, which leaves the set
    // empty.
    AStar::NodeSet nodes{new AStar::Node({1, 1}, nullptr), new AStar::Node({2, 1}, nullptr)};
    ASSERT_NE(Generator::findNodeOnList(nodes, {2, 1}), nullptr);
    EXPECT_EQ(Generator::findNodeOnList(nodes, {3, 1}), nullptr);
    Generator::releaseNodes(nodes);
    EXPECT_TRUE(nodes.empty());
}

// The step rules on a chain a caller builds of adjacent nodes: right, then down, then left.
TEST_F(GeneratorTest, StepRulesOnAGivenChain) {
    Board board(9, 12);
    auto generator = generatorFor(board);
    AStar::Node start({2, 2}, nullptr);
    AStar::Node right({3, 2}, &start);
    AStar::Node down({3, 3}, &right);
    AStar::Node left({2, 3}, &down);
    // Each case tries one step from a node of the chain, with the position, the direction number
    // and the target passed in by hand.
    struct Case {
        const char* what;
        AStar::Node* from;
        Vec2i next;
        int direction;
        Vec2i target;
        bool pieceAhead;  // a piece on (x 4, y 2), the cell right of the chain's second node
        bool forbidden;
    };
    // After a second turn only a straight run is left, so the new cell must share a row or column
    // with the target: (2, 3) lines up with (2, 6) but not with (7, 7). A third turn is refused
    // even when lined up. A piece blocks the step unless it stands on the target itself.
    const Case cases[] = {
        {"first step onto an empty cell", &start, {2, 3}, 0, {7, 7}, true, false},
        {"straight on", &right, {4, 2}, 1, {9, 6}, false, false},
        {"back onto the chain", &right, {2, 2}, 3, {9, 6}, true, true},
        {"onto a piece", &right, {4, 2}, 1, {9, 6}, true, true},
        {"onto the target's piece", &right, {4, 2}, 1, {4, 2}, true, false},
        {"second turn lined up with the target", &down, {2, 3}, 3, {2, 6}, true, false},
        {"second turn off the target's lines", &down, {2, 3}, 3, {7, 7}, true, true},
        {"third turn", &left, {2, 4}, 0, {2, 6}, true, true},
        {"on after two turns, lined up", &left, {1, 3}, 3, {0, 3}, true, false},
    };
    for (const Case& c : cases) {
        // Set afresh for each case, because the generator reads the board through its pointer and
        // would otherwise see the previous case's piece.
        board.at(2, 4) = c.pieceAhead ? 5 : 0;
        // A result of true means that the step is forbidden.
        EXPECT_EQ(generator->checkCondition(c.from, c.next, c.direction, c.target), c.forbidden) << c.what;
    }
    // Follows the links back to the first node, so it finds (2, 2) three links away; (4, 2) lies
    // beside the chain but not on it.
    EXPECT_TRUE(generator->isVisited(&left, {2, 2}));
    EXPECT_TRUE(generator->isVisited(&left, {3, 2}));
    EXPECT_FALSE(generator->isVisited(&left, {4, 2}));
}

TEST_F(GeneratorTest, DiagonalStepsWhenEnabled) {
    std::vector<int> open(6 * 6, 0);
    Generator generator;
    generator.setWorldSize({6, 6});
    generator.setBoard(&open);
    generator.setHeuristic(&AStar::Heuristic::octagonal);
    generator.setDiagonalMovement(true);
    // A diagonal step on a board 6 wide adds 7 to the id, so three of them lead from 0 to 21.
    // Without diagonals the same trip takes three steps each way, seven cells in all.
    EXPECT_EQ(generator.findPath(0, 3 * 6 + 3), (std::vector<int>{0, 7, 14, 21}));
    generator.setDiagonalMovement(false);
    EXPECT_EQ(generator.findPath(0, 3 * 6 + 3).size(), 7u);
}

TEST(Heuristic, Estimates) {
    // The differences are taken without sign: 1 to 4 gives 3 and 7 to 3 gives 4.
    EXPECT_EQ(AStar::Heuristic::getDelta({1, 7}, {4, 3}), (Vec2i{3, 4}));
    // Estimates are scaled by 10 and kept as integers: 3 + 4 gives 70 here, and the straight
    // distance 5 gives 50 below.
    EXPECT_EQ(AStar::Heuristic::manhattan({1, 7}, {4, 3}), 70u);
    EXPECT_EQ(AStar::Heuristic::euclidean({1, 7}, {4, 3}), 50u);
    // The distance is about 1.414, so 14.14 is cut to 14.
    EXPECT_EQ(AStar::Heuristic::euclidean({0, 0}, {1, 1}), 14u);
    // Three diagonal steps at 14 and one straight step at 10 make 52.
    EXPECT_EQ(AStar::Heuristic::octagonal({1, 7}, {4, 3}), 52u);
}

}  // namespace
