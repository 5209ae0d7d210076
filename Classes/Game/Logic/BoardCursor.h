#pragma once
#include <vector>

// The keyboard's place on the board: a cell that the arrow keys move from piece to piece.
// Row 0 is the top row. Cells are those of GameLogic's board (a piece is 1 or more).
class BoardCursor {
public:
    // The first piece in reading order, or -1 on a board without pieces.
    static int firstPiece(const std::vector<int>& board);
    // The nearest piece from cell in the direction (dRow, dCol), empty cells skipped; the cell
    // itself when there is none that way. A cell off the board starts from the first piece.
    static int step(const std::vector<int>& board, int rows, int cols, int cell, int dRow, int dCol);
};
