#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "Game/Logic/GameLogic.h"
#include "RandomBoards.h"
#include "TestResources.h"

namespace {

// The pieces of the listed cells, in list order, moved to the front of the list.
void packTowardsFront(std::vector<int>& cells, const std::vector<int>& ids) {
    std::vector<int> pieces;
    for (int id : ids)
        if (cells[id] >= 1) pieces.push_back(cells[id]);
    for (size_t k = 0; k < ids.size(); ++k) cells[ids[k]] = k < pieces.size() ? pieces[k] : 0;
}

// A stretch of a line: positions first .. last of it (either order); empty when the stretch
// would have to run the other way round.
struct Stretch {
    int first;
    int last;
    bool towardsHigher;
};

std::vector<int> lineCells(int rows, int cols, bool isColumn, int line, Stretch stretch) {
    std::vector<int> ids;
    const int low = stretch.towardsHigher ? stretch.last : stretch.first;
    const int high = stretch.towardsHigher ? stretch.first : stretch.last;
    const int length = isColumn ? rows : cols;
    if (low > high || low < 0 || high >= length) return ids;
    for (int k = 0; k <= high - low; ++k) {
        const int position = stretch.towardsHigher ? high - k : low + k;
        ids.push_back(isColumn ? position * cols + line : line * cols + position);
    }
    return ids;
}

// What each kind does, written as packing: the pieces of a stretch of the inner part of a line
// close up towards one end, keeping their order. Applied for the line of each removed cell.
std::vector<Stretch> stretchesOf(int kind, int innerEnd, int half) {
    switch (kind) {
        case 1:
        case 3: return {{innerEnd, 2, true}};
        case 2:
        case 4: return {{2, innerEnd, false}};
        case 5:
        case 6:
        case 7:
        case 8: return {{2, half - 1, false}, {innerEnd, half, true}};
        default: return {};
    }
}

void expectedDiagonal(std::vector<int>& cells, int cols, int kind, int removed) {
    const int step = kind == 9 ? 1 - cols : kind == 10 ? -1 - cols : kind == 11 ? cols + 1 : cols - 1;
    // A cell already refilled by the shift of the other removed cell starts nothing.
    if (cells[removed] != 0) return;
    std::vector<int> ray;
    for (int id = removed; cells[id] != -1; id += step) ray.push_back(id);
    packTowardsFront(cells, ray);
}

void expectedShift(std::vector<int>& cells, int rows, int cols, int kind, int removed) {
    if (kind >= 9) return expectedDiagonal(cells, cols, kind, removed);
    const bool isColumn = kind == 1 || kind == 2 || kind == 6 || kind == 8;
    const int innerEnd = (isColumn ? rows : cols) - 3;
    const int half = (isColumn ? rows : cols) / 2;
    const int line = isColumn ? removed % cols : removed / cols;
    for (const Stretch& stretch : stretchesOf(kind, innerEnd, half))
        packTowardsFront(cells, lineCells(rows, cols, isColumn, line, stretch));
}

// The cells of the lines a kind may move for one removed cell.
bool onShiftedLine(int id, int removed, int cols, int kind) {
    const int row = id / cols, col = id % cols, removedRow = removed / cols, removedCol = removed % cols;
    switch (kind) {
        case 1:
        case 2:
        case 6:
        case 8: return col == removedCol;
        case 3:
        case 4:
        case 5:
        case 7: return row == removedRow;
        case 9:
        case 12: return row + col == removedRow + removedCol;
        default: return row - col == removedRow - removedCol;
    }
}

std::multiset<int> piecesOf(const std::vector<int>& cells) {
    std::multiset<int> pieces;
    for (int value : cells)
        if (value >= 1) pieces.insert(value);
    return pieces;
}

class GameLogicShiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEnabled(false);
        logic = GameLogic::create();
    }
    void TearDown() override { engine::Log::setEnabled(true); }
    // Removes the pair at that level and returns the board.
    std::vector<int> play(int rows, int cols, std::vector<int> cells, int level, int a, int b) {
        logic->restoreBoard(rows, cols, std::move(cells));
        logic->setLevel(level);
        logic->setChosenCells({a, b});
        logic->move();
        return *logic->getBoard();
    }
    // Random boards of that size, a random pair removed at every level of two rounds of kinds,
    // each result against the model.
    void playEveryKindAtRandom(int rows, int cols, int trials, std::mt19937& random) {
        for (int level = 1; level <= 26; ++level) {
            for (int trial = 0; trial < trials; ++trial) {
                std::vector<int> cells = randomBoard(rows, cols, 40 + static_cast<int>(random() % 61), random);
                std::vector<int> inner;
                for (int id = 0; id < rows * cols; ++id)
                    if (cells[id] >= 1) inner.push_back(id);
                if (inner.size() < 2) continue;
                const int a = inner[random() % inner.size()];
                const int b = inner[random() % inner.size()];
                if (a == b) continue;
                SCOPED_TRACE(testing::Message()
                             << rows << "x" << cols << " level " << level << " cells " << a << "," << b);
                expectModelResult(rows, cols, cells, level, a, b);
                if (HasFatalFailure()) return;
            }
        }
    }
    void expectModelResult(int rows, int cols, const std::vector<int>& cells, int level, int a, int b) {
        const int kind = (level - 1) % 13;
        std::vector<int> removedOnly = cells;
        removedOnly[a] = removedOnly[b] = 0;
        std::vector<int> expected = removedOnly;
        if (kind != 0) {
            expectedShift(expected, rows, cols, kind, a);
            expectedShift(expected, rows, cols, kind, b);
        }
        const std::vector<int> after = play(rows, cols, cells, level, a, b);
        ASSERT_EQ(after, expected);
        ASSERT_EQ(piecesOf(after), piecesOf(removedOnly));
        for (int id = 0; id < rows * cols; ++id) {
            if (kind != 0 && (onShiftedLine(id, a, cols, kind) || onShiftedLine(id, b, cols, kind))) continue;
            ASSERT_EQ(after[id], removedOnly[id]) << "cell " << id << " is off the shifted lines";
        }
    }

    TestResources resources;
    std::unique_ptr<GameLogic> logic;
};

// Every size the configuration accepts, the smallest and the rectangular ones included: their
// halves and single-cell stretches are where a scan can lose its direction.
TEST_F(GameLogicShiftTest, EveryKindOnEveryAcceptedSizeKeepsPiecesAndMovesOnlyTheLinesOfThePair) {
    std::mt19937 random(99);
    for (int rows = GameInfo::kMinRows; rows <= GameInfo::kMaxRows; ++rows) {
        for (int cols = GameInfo::kMinCols; cols <= GameInfo::kMaxCols; ++cols) {
            playEveryKindAtRandom(rows, cols, 20, random);
            if (HasFatalFailure()) return;
        }
    }
    // The shipped sizes get more boards.
    playEveryKindAtRandom(9, 12, 120, random);
    playEveryKindAtRandom(13, 20, 120, random);
}

class ShiftCases : public GameLogicShiftTest {
protected:
    static constexpr int kRows = 9;
    static constexpr int kCols = 12;
    static int id(int row, int col) { return row * kCols + col; }
    // A 9 x 12 board with every inner cell holding a piece numbered by its cell.
    static std::vector<int> fullBoard() {
        std::vector<int> cells(kRows * kCols, 0);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                if (r == 0 || c == 0 || r == kRows - 1 || c == kCols - 1)
                    cells[id(r, c)] = -1;
                else if (r >= 2 && c >= 2 && r < kRows - 2 && c < kCols - 2)
                    cells[id(r, c)] = id(r, c);
            }
        return cells;
    }
};

TEST_F(ShiftCases, ColumnsFallAndRise) {
    const std::vector<int> full = fullBoard();
    // Level 2: removing row 6 of column 4 lets rows 2 to 5 fall one row.
    auto after = play(kRows, kCols, full, 2, id(6, 4), id(6, 9));
    for (int r = 3; r <= 6; ++r) EXPECT_EQ(after[id(r, 4)], full[id(r - 1, 4)]);
    EXPECT_EQ(after[id(2, 4)], 0);
    // Level 3: removing row 2 lets rows 3 to 6 rise one row.
    after = play(kRows, kCols, full, 3, id(2, 4), id(2, 9));
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(after[id(r, 4)], full[id(r + 1, 4)]);
    EXPECT_EQ(after[id(6, 4)], 0);
    // Two cells of one column at level 2: the column is packed once.
    after = play(kRows, kCols, full, 2, id(3, 5), id(5, 5));
    EXPECT_EQ(after[id(6, 5)], full[id(6, 5)]);
    EXPECT_EQ(after[id(5, 5)], full[id(4, 5)]);
    EXPECT_EQ(after[id(4, 5)], full[id(2, 5)]);
    EXPECT_EQ(after[id(3, 5)], 0);
    EXPECT_EQ(after[id(2, 5)], 0);
}

TEST_F(ShiftCases, HalvesMoveOutwardAndTheirTwinsMatch) {
    const std::vector<int> full = fullBoard();
    auto level6 = play(kRows, kCols, full, 6, id(3, 4), id(5, 7));
    EXPECT_EQ(level6[id(3, 4)], full[id(3, 5)]);
    EXPECT_EQ(level6[id(3, 5)], 0);
    EXPECT_EQ(level6[id(3, 3)], full[id(3, 3)]);
    EXPECT_EQ(level6[id(5, 7)], full[id(5, 6)]);
    EXPECT_EQ(level6[id(5, 6)], 0);
    EXPECT_EQ(level6[id(5, 8)], full[id(5, 8)]);
    EXPECT_EQ(play(kRows, kCols, full, 8, id(3, 4), id(5, 7)), level6);
    const auto level7 = play(kRows, kCols, full, 7, id(2, 6), id(6, 3));
    EXPECT_EQ(play(kRows, kCols, full, 9, id(2, 6), id(6, 3)), level7);
    // Rows 2 and 3 form the upper half of a 9-row board (half 4), rows 4 to 6 the lower.
    EXPECT_EQ(level7[id(2, 6)], full[id(3, 6)]);
    EXPECT_EQ(level7[id(3, 6)], 0);
    EXPECT_EQ(level7[id(6, 3)], full[id(5, 3)]);
    EXPECT_EQ(level7[id(4, 3)], 0);
}

TEST_F(ShiftCases, DiagonalClosesUpBeyondTheRemovedCellOnly) {
    std::vector<int> cells = fullBoard();
    for (int i = 0; i < kRows * kCols; ++i)
        if (cells[i] > 0) cells[i] = 0;
    cells[id(4, 4)] = 50;
    cells[id(6, 8)] = 50;
    cells[id(3, 5)] = 51;
    cells[id(2, 6)] = 52;
    cells[id(5, 3)] = 53;
    cells[id(6, 2)] = 54;
    const auto after = play(kRows, kCols, cells, 10, id(4, 4), id(6, 8));
    EXPECT_EQ(after[id(4, 4)], 51);
    EXPECT_EQ(after[id(3, 5)], 52);
    EXPECT_EQ(after[id(2, 6)], 0);
    EXPECT_EQ(after[id(5, 3)], 53);
    EXPECT_EQ(after[id(6, 2)], 54);
    EXPECT_EQ(after[id(1, 7)], 0);
}

// Tools and tests may give a board without its wall ring: a diagonal then ends at the edge.
TEST_F(GameLogicShiftTest, DiagonalsEndAtTheEdgeOfABoardWithoutWalls) {
    const int rows = 4, cols = 5;
    std::vector<int> cells(rows * cols);
    for (int id = 0; id < rows * cols; ++id) cells[id] = id + 1;
    // Each removed cell lies on the edge its diagonal would leave the board by.
    for (auto [level, a, b] : {std::tuple{10, 1 * cols + 4, 2 * cols + 4},
                               {11, 1 * cols + 0, 2 * cols + 0},
                               {12, 1 * cols + 4, 3 * cols + 2},
                               {13, 1 * cols + 0, 3 * cols + 1}}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        std::vector<int> expected = cells;
        expected[a] = expected[b] = 0;
        EXPECT_EQ(play(rows, cols, cells, level, a, b), expected);
    }
}

TEST_F(ShiftCases, KindsRepeatEveryThirteenLevels) {
    const std::vector<int> full = fullBoard();
    std::vector<int> onlyRemoved = full;
    onlyRemoved[id(4, 4)] = onlyRemoved[id(5, 9)] = 0;
    EXPECT_EQ(play(kRows, kCols, full, 1, id(4, 4), id(5, 9)), onlyRemoved);
    EXPECT_EQ(play(kRows, kCols, full, 14, id(4, 4), id(5, 9)), onlyRemoved);
    EXPECT_EQ(play(kRows, kCols, full, 15, id(4, 4), id(5, 9)), play(kRows, kCols, full, 2, id(4, 4), id(5, 9)));
    // Stored levels may be anything; the cycle continues through zero and the ends of int.
    for (auto [level, sameAs] : {std::pair{0, 13}, {-12, 1}, {INT_MIN, 2}, {INT_MAX, 10}, {INT_MAX - 8, 2}}) {
        EXPECT_EQ(play(kRows, kCols, full, level, id(4, 4), id(5, 9)),
                  play(kRows, kCols, full, sameAs, id(4, 4), id(5, 9)))
            << "level " << level;
    }
    // Without two chosen cells nothing is removed.
    logic->restoreBoard(kRows, kCols, full);
    logic->setChosenCells({id(4, 4)});
    logic->move();
    EXPECT_EQ(*logic->getBoard(), full);
}

}  // namespace
