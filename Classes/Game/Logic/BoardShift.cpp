/*
 * Closes the gaps that a removed pair leaves, by moving pieces along the rows, columns or
 * diagonals through its two cells. The kind picks a move, which handles cell a and then cell b.
 * Straight moves end in compact, which works on positions along a line, and diagonal ones in
 * crossShift, which steps through cell numbers. Both change the caller's cells in place and fill
 * only cells that hold 0, so the pair must be emptied first.
 */
#include "Game/Logic/BoardShift.h"

#include <cstdlib>

// Kind 0, like any number without a case, leaves the board as it is.
void BoardShift::afterRemoving(int kind, int a, int b) {
    switch (kind) {
        case 1: moveDown(a, b); break;
        case 2: moveUp(a, b); break;
        case 3: moveRight(a, b); break;
        case 4: moveLeft(a, b); break;
        case 5: moveCenter2LeftRight(a, b); break;
        case 6: moveCenter2UpDown(a, b); break;
        case 7: moveLeftRight2Center(a, b); break;
        case 8: moveUpDown2Center(a, b); break;
        case 9: moveCrossDownLeft(a, b); break;
        case 10: moveCrossDownRight(a, b); break;
        case 11: moveCrossUpLeft(a, b); break;
        case 12: moveCrossUpRight(a, b); break;
        default: break;
    }
}

// Stored levels may be anything, down to the lowest int; the cycle runs on through them all.
int BoardShift::kindOf(int level) {
    // Widened first, because the lowest int minus 1 would overflow. Adding kKinds lifts a negative
    // remainder: level 1 gives 0, level 14 gives 0 again, and level 0 gives (-1 + 13) % 13 = 12.
    const long long position = static_cast<long long>(level) - 1;
    return static_cast<int>((position % kKinds + kKinds) % kKinds);
}

// When a and b share a column the second call changes nothing, since the first has already closed
// every gap; the other row and column moves work the same way.
void BoardShift::moveDown(int a, int b) {
    down(colOf(a));
    down(colOf(b));
}

void BoardShift::moveUp(int a, int b) {
    up(colOf(a));
    up(colOf(b));
}

void BoardShift::moveRight(int a, int b) {
    right(rowOf(a));
    right(rowOf(b));
}

void BoardShift::moveLeft(int a, int b) {
    left(rowOf(a));
    left(rowOf(b));
}

void BoardShift::moveCenter2LeftRight(int a, int b) {
    center2LeftRight(cols() / 2, rowOf(a));
    center2LeftRight(cols() / 2, rowOf(b));
}

void BoardShift::moveLeftRight2Center(int a, int b) {
    leftRight2Center(cols() / 2, rowOf(a));
    leftRight2Center(cols() / 2, rowOf(b));
}

void BoardShift::moveCenter2UpDown(int a, int b) {
    center2UpDown(rows() / 2, colOf(a));
    center2UpDown(rows() / 2, colOf(b));
}

void BoardShift::moveUpDown2Center(int a, int b) {
    upDown2Center(rows() / 2, colOf(a));
    upDown2Center(rows() / 2, colOf(b));
}

// If both cells lie on one diagonal, closing up from a may fill b; crossShift then finds b
// occupied and returns.
void BoardShift::moveCrossDownLeft(int a, int b) {
    crossDownLeft(a);
    crossDownLeft(b);
}

void BoardShift::moveCrossDownRight(int a, int b) {
    crossDownRight(a);
    crossDownRight(b);
}

void BoardShift::moveCrossUpLeft(int a, int b) {
    crossUpLeft(a);
    crossUpLeft(b);
}

void BoardShift::moveCrossUpRight(int a, int b) {
    crossUpRight(a);
    crossUpRight(b);
}

// The scan runs from `from` towards `limit`: a stretch with a single target says nothing about
// its direction by itself. Positions outside the line are never read or written.
template <typename CellAt>
void BoardShift::compact(int from, int to, int limit, int length, CellAt cellAt) {
    // The sign of step lets one loop serve both directions, with within comparing along the
    // direction of travel.
    const int step = limit >= from ? 1 : -1;
    const auto within = [step](int position, int end) { return (end - position) * step >= 0; };
    const auto onLine = [length](int position) { return position >= 0 && position < length; };
    for (int t = from; within(t, to) && onLine(t); t += step) {
        int& target = board[cellAt(t)];
        if (target != 0) continue;
        // Taking the nearest piece keeps the order of the line. With positions 9 and 8 empty and
        // pieces at 7 and 6, a scan downwards from 9 moves 7 to 9 and then 6 to 8. Walls are below
        // 1, so they are passed over and never moved.
        for (int s = t + step; within(s, limit) && onLine(s); s += step) {
            int& source = board[cellAt(s)];
            if (source < 1) continue;
            target = source;
            source = 0;
            break;
        }
    }
}

void BoardShift::compactRow(int row, int from, int to, int limit) {
    if (row < 0 || row >= rows()) return;
    compact(from, to, limit, cols(), [this, row](int col) { return row * cols() + col; });
}

void BoardShift::compactColumn(int col, int from, int to, int limit) {
    if (col < 0 || col >= cols()) return;
    compact(from, to, limit, rows(), [this, col](int row) { return row * cols() + col; });
}

void BoardShift::down(int col) {
    // Pieces lie in rows 2 to rows - 3, so five rows leave one row of them and nothing to close.
    // With six rows, row 3 is the only target and row 2 the only source.
    if (rows() < 6) return;
    compactColumn(col, rows() - 3, 3, 2);
}

void BoardShift::up(int col) {
    if (rows() < 5) return;
    // The limit is the corridor row just past the last piece row; the layout leaves it empty, so
    // it adds no source.
    compactColumn(col, 2, rows() - 3, rows() - 2);
}

void BoardShift::right(int row) {
    if (cols() < 6) return;
    compactRow(row, cols() - 3, 3, 2);
}

void BoardShift::left(int row) {
    if (cols() < 5) return;
    compactRow(row, 2, cols() - 3, cols() - 2);
}

void BoardShift::center2LeftRight(int half, int row) {
    // The two halves close up separately and no piece crosses between them. With 12 columns half
    // is 6: columns 2 to 5 close towards 2, and columns 6 to 9 towards 9.
    if (half >= 4) compactRow(row, 2, half - 2, half - 1);
    if (cols() - 3 > half) compactRow(row, cols() - 3, half + 1, half);
}

void BoardShift::leftRight2Center(int half, int row) {
    if (half >= 3) compactRow(row, 2, half - 1, half - 1);
    if (cols() - 3 > half) compactRow(row, cols() - 3, half + 1, half);
}

void BoardShift::center2UpDown(int half, int col) {
    if (half >= 3) compactColumn(col, 2, half - 1, half - 1);
    if (rows() - 3 > half) compactColumn(col, rows() - 3, half + 1, half);
}

void BoardShift::upDown2Center(int half, int col) { center2UpDown(half, col); }

// The step points to where pieces come from, opposite to their movement: 1 - cols is one row up
// and one column right, so pieces slide down and left.
void BoardShift::crossDownLeft(int cell) { crossShift(cell, 1 - cols()); }

void BoardShift::crossDownRight(int cell) { crossShift(cell, -1 - cols()); }

void BoardShift::crossUpLeft(int cell) { crossShift(cell, cols() + 1); }

void BoardShift::crossUpRight(int cell) { crossShift(cell, cols() - 1); }

// The pieces of the diagonal beyond the removed cell close up towards it, keeping their order.
void BoardShift::crossShift(int cell, int step) {
    int p = cell;
    if (!isCell(p) || board[p] != 0) return;
    while (true) {
        // Looks past any run of empty cells; a wall or the board's edge ends the shift. With p
        // empty, then a gap, A, B and a wall, A moves to p and B to the cell after it.
        int q = diagonalNext(p, step);
        while (q >= 0 && board[q] == 0) q = diagonalNext(q, step);
        if (q < 0 || board[q] < 1) return;
        board[p] = board[q];
        board[q] = 0;
        // The next cell to fill adjoins the one just filled, either part of the gap or the cell
        // the piece left.
        p = diagonalNext(p, step);
        if (p < 0 || board[p] != 0) return;
    }
}

// The wall ring ends every diagonal of a game's board; a board given without one must still
// end at its edge rather than continue on the other side of the next row.
int BoardShift::diagonalNext(int cell, int step) const {
    const int next = cell + step;
    // A true diagonal step changes the column by exactly one. With 16 columns, cell 32 and step
    // -17 give 15, a jump from column 0 to column 15, so it is refused. Testing isCell first also
    // keeps a board of zero columns away from the remainder.
    if (!isCell(next) || std::abs(next % cols() - cell % cols()) != 1) return -1;
    return next;
}
