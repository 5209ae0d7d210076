#include <gtest/gtest.h>

#include <vector>

#include "Game/Logic/BoardCursor.h"

namespace {

// A 5 x 6 board; row 0 is the top.
const std::vector<int> kBoard = {
    0, 0, 0, 0, 0, 0,  //
    0, 1, 0, 0, 2, 0,  //
    0, 0, 0, 0, 0, 0,  //
    0, 3, 0, 0, 0, 4,  //
    0, 0, 0, 5, 0, 0,  //
};

TEST(BoardCursorTest, ArrowsSkipEmptyCellsToTheNextPieceThatWay) {
    struct Case {
        int from, dRow, dCol, to;
    };
    const Case cases[] = {
        {7, 0, 1, 10},    // along the row, over two empty cells
        {10, 0, 1, 23},   // nothing further right in its row: the nearest in the columns beyond
        {7, 0, -1, 7},    // no piece to the left at all: stays
        {27, 1, 0, 27},   // the bottom row: stays
        {7, 1, 0, 19},    // down the column, over an empty row
        {19, -1, 0, 7},   // and back up
        {7, -1, 0, 7},    // nothing above: stays
        {10, 1, 0, 23},   // nothing below in its column: the nearest piece in the rows below
        {19, 1, 0, 27},   // the row below holds a piece two columns over
        {27, -1, 0, 19},  // the nearest piece of the rows above, nearer left than right
        {23, 0, -1, 19},  // along its row, over three empty cells
        {0, 0, 1, 7},     // from an empty cell, as from a piece
        {-1, 0, 1, 7},    // off the board: the first piece
        {30, 1, 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardCursor::step(kBoard, 5, 6, c.from, c.dRow, c.dCol), c.to)
            << c.from << " by (" << c.dRow << "," << c.dCol << ")";
    EXPECT_EQ(BoardCursor::firstPiece(kBoard), 7);
    EXPECT_EQ(BoardCursor::firstPiece(std::vector<int>(30, 0)), -1);
    // A size the board does not have leaves the cursor where it is.
    EXPECT_EQ(BoardCursor::step(kBoard, 6, 6, 7, 0, 1), 7);
}

}  // namespace
