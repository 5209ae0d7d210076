#pragma once
#include <vector>

// Answers "can these two pieces be joined by a path of at most two turns through empty cells?"
// for one board, in time linear in the board's side. Built once per position: it records, for
// every cell, how many empty cells run from it in each of the four directions. Cells hold -1 for a
// wall, 0 for an empty cell and a picture number from 1 up for a piece.
class LinkFinder {
public:
    LinkFinder(int rows, int cols, const std::vector<int>& cells);

    bool links(int a, int b) const;

private:
    enum Direction { kLeft, kRight, kUp, kDown, kDirections };

    int run(int cell, Direction direction) const { return m_runs[cell * kDirections + direction]; }
    // The cells strictly between two cells of one row (or column) are all empty.
    bool rowIsClear(int row, int colA, int colB) const;
    bool columnIsClear(int col, int rowA, int rowB) const;
    // Out along a's column, across a row, in along b's column (and the same turned a quarter).
    bool linksThroughARow(int a, int b) const;
    bool linksThroughAColumn(int a, int b) const;
    void countRuns(const std::vector<int>& cells);

    int m_rows;
    int m_cols;
    std::vector<int> m_runs;
};
