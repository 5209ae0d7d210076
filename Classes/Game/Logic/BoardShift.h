#pragma once
#include <vector>

// The level's shift on one board: once a pair is removed, the pieces of the lines through its two
// cells close up in the direction the level gives. Thirteen kinds follow one another level by
// level, the first of them no shift. Works on the cells it is given, `rows` x `cols` of them.
class BoardShift {
public:
    static constexpr int kKinds = 13;

    BoardShift(std::vector<int>& cells, int rows, int cols) : board(cells), rowCount(rows), colCount(cols) {}

    // The kind of a level: (level - 1) mod kKinds, for any stored level down to the lowest int.
    static int kindOf(int level);
    // Shifts the lines through the emptied cells a and b as the kind says.
    void afterRemoving(int kind, int a, int b);

    void moveDown(int a, int b);
    void moveUp(int a, int b);
    void moveRight(int a, int b);
    void moveLeft(int a, int b);
    void moveCenter2LeftRight(int a, int b);
    void moveLeftRight2Center(int a, int b);
    void moveCenter2UpDown(int a, int b);
    void moveUpDown2Center(int a, int b);
    void moveCrossDownLeft(int a, int b);
    void moveCrossDownRight(int a, int b);
    void moveCrossUpLeft(int a, int b);
    void moveCrossUpRight(int a, int b);
    void down(int col);
    void up(int col);
    void right(int row);
    void left(int row);
    void center2LeftRight(int half, int row);
    void leftRight2Center(int half, int row);
    void center2UpDown(int half, int col);
    void upDown2Center(int half, int col);
    void crossDownLeft(int cell);
    void crossDownRight(int cell);
    void crossUpLeft(int cell);
    void crossUpRight(int cell);

private:
    int rows() const { return rowCount; }
    int cols() const { return colCount; }
    bool isCell(int cellId) const { return cellId >= 0 && cellId < rowCount * colCount; }
    int rowOf(int cellId) const { return colCount <= 0 ? 0 : cellId / colCount; }
    int colOf(int cellId) const { return colCount <= 0 ? 0 : cellId % colCount; }
    // Fills each empty cell from `from` to `to` (inclusive, in that order) with the nearest
    // piece found further on towards `limit`. Cells are positions 0 .. length - 1 of a line,
    // mapped to cell identifiers by `cellAt`.
    template <typename CellAt>
    void compact(int from, int to, int limit, int length, CellAt cellAt);
    void compactRow(int row, int from, int to, int limit);
    void compactColumn(int col, int from, int to, int limit);
    void crossShift(int cell, int step);
    // The cell one step along a diagonal, or -1 past the board's edge.
    int diagonalNext(int cell, int step) const;

    std::vector<int>& board;
    int rowCount;
    int colCount;
};
