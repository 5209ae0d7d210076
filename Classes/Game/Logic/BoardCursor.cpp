#include "Game/Logic/BoardCursor.h"

#include <cstddef>

int BoardCursor::firstPiece(const std::vector<int>& board) {
    for (int cell = 0; cell < static_cast<int>(board.size()); ++cell)
        if (board[static_cast<std::size_t>(cell)] >= 1) return cell;
    return -1;
}

// Straight along the line first; when the line is empty that way, the nearest piece in the
// rows (or columns) beyond it, so that a lone piece off the cursor's line can still be reached.
int BoardCursor::step(const std::vector<int>& board, int rows, int cols, int cell, int dRow, int dCol) {
    if (rows <= 0 || cols <= 0) return cell;
    if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) > board.size()) return cell;
    if (cell < 0 || cell >= rows * cols) return firstPiece(board);
    const auto isPiece = [&](int r, int c) { return board[static_cast<std::size_t>(r * cols + c)] >= 1; };
    const int row = cell / cols;
    const int col = cell % cols;
    for (int r = row + dRow, c = col + dCol; r >= 0 && r < rows && c >= 0 && c < cols; r += dRow, c += dCol)
        if (isPiece(r, c)) return r * cols + c;
    // Sideways distance grows from the line outwards within each further row or column.
    const int lines = dRow != 0 ? rows : cols;
    const int across = dRow != 0 ? cols : rows;
    const int at = dRow != 0 ? row : col;
    const int side = dRow != 0 ? col : row;
    const int direction = dRow != 0 ? dRow : dCol;
    for (int line = at + direction; line >= 0 && line < lines; line += direction) {
        for (int offset = 1; offset < across; ++offset) {
            for (int other : {side - offset, side + offset}) {
                if (other < 0 || other >= across) continue;
                const int r = dRow != 0 ? line : other;
                const int c = dRow != 0 ? other : line;
                if (isPiece(r, c)) return r * cols + c;
            }
        }
    }
    return cell;
}
