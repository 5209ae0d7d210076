/*
 * Decides whether two cells can be joined by first counting the empty cells around every position,
 * then looking for one clear row or column that both cells can reach. The board is read only
 * during construction and not kept, so a finder describes that one position and a changed board
 * needs a new one. Whether the two cells show the same picture is left to the caller.
 */
#include "Game/Logic/LinkFinder.h"

#include <algorithm>

LinkFinder::LinkFinder(int rows, int cols, const std::vector<int>& cells)
    : m_rows(std::max(rows, 0)), m_cols(std::max(cols, 0)) {
    // Too few cells make a board of size zero, on which links answers false for every pair.
    if (cells.size() < static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols)) m_rows = m_cols = 0;
    m_runs.assign(static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols) * kDirections, 0);
    countRuns(cells);
}

void LinkFinder::countRuns(const std::vector<int>& cells) {
    // Each sweep moves away from the edge it counts towards, so the neighbour's run is ready when
    // needed. A run leaves out its own cell: in a row 5 0 0 5 the right runs are 2, 1, 0, 0. Edge
    // cells keep the 0 from assign.
    auto empty = [&](int cell) { return cells[cell] == 0; };
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 1; c < m_cols; ++c) {
            const int cell = r * m_cols + c;
            m_runs[cell * kDirections + kLeft] = empty(cell - 1) ? run(cell - 1, kLeft) + 1 : 0;
        }
        for (int c = m_cols - 2; c >= 0; --c) {
            const int cell = r * m_cols + c;
            m_runs[cell * kDirections + kRight] = empty(cell + 1) ? run(cell + 1, kRight) + 1 : 0;
        }
    }
    for (int c = 0; c < m_cols; ++c) {
        for (int r = 1; r < m_rows; ++r) {
            const int cell = r * m_cols + c;
            m_runs[cell * kDirections + kUp] = empty(cell - m_cols) ? run(cell - m_cols, kUp) + 1 : 0;
        }
        for (int r = m_rows - 2; r >= 0; --r) {
            const int cell = r * m_cols + c;
            m_runs[cell * kDirections + kDown] = empty(cell + m_cols) ? run(cell + m_cols, kDown) + 1 : 0;
        }
    }
}

bool LinkFinder::rowIsClear(int row, int colA, int colB) const {
    const int from = std::min(colA, colB);
    // Columns 2 and 5 need a run of 2 from column 2; neighbours need 0. The two end cells are not
    // examined, so callers must know they are usable.
    return run(row * m_cols + from, kRight) >= std::abs(colA - colB) - 1;
}

bool LinkFinder::columnIsClear(int col, int rowA, int rowB) const {
    const int from = std::min(rowA, rowB);
    return run(from * m_cols + col, kDown) >= std::abs(rowA - rowB) - 1;
}

bool LinkFinder::links(int a, int b) const {
    const int count = m_rows * m_cols;
    if (a == b || a < 0 || b < 0 || a >= count || b >= count) return false;
    return linksThroughARow(a, b) || linksThroughAColumn(a, b);
}

// Every row the two columns can both reach is a candidate for the middle stretch; a straight
// line along a's row or column is the case in which the outer stretches are empty.
bool LinkFinder::linksThroughARow(int a, int b) const {
    const int rowA = a / m_cols, colA = a % m_cols, rowB = b / m_cols, colB = b % m_cols;
    // Needed for neighbours in one column: two pieces in rows 1 and 2 block each other, their
    // reaches do not overlap, and the loop below would find nothing.
    if (colA == colB) return columnIsClear(colA, rowA, rowB);
    // Only rows both cells reach are tried, so each corner is empty or the piece itself. If a
    // reaches rows 2 to 5 and b rows 4 to 6, rows 4 and 5 remain; with no overlap top exceeds
    // bottom and the loop is skipped.
    const int top = std::max(rowA - run(a, kUp), rowB - run(b, kUp));
    const int bottom = std::min(rowA + run(a, kDown), rowB + run(b, kDown));
    for (int row = top; row <= bottom; ++row)
        if (rowIsClear(row, colA, colB)) return true;
    return false;
}

bool LinkFinder::linksThroughAColumn(int a, int b) const {
    const int rowA = a / m_cols, colA = a % m_cols, rowB = b / m_cols, colB = b % m_cols;
    if (rowA == rowB) return rowIsClear(rowA, colA, colB);
    const int left = std::max(colA - run(a, kLeft), colB - run(b, kLeft));
    const int right = std::min(colA + run(a, kRight), colB + run(b, kRight));
    for (int col = left; col <= right; ++col)
        if (columnIsClear(col, rowA, rowB)) return true;
    return false;
}
