/*
 * Lays out a new board, mixes its pictures and looks for a deal that can be cleared. All three
 * steps share one coding of the cells, row by row: -1 is wall, 0 is empty and 1 or more is a
 * picture. A random deal stays if a short search proves it, and otherwise a planned one takes its
 * place.
 */
#include "Game/Logic/BoardDeal.h"

#include "Game/Logic/DealPlanner.h"
#include "Game/Logic/RandomSource.h"
#include "Utils/Log.h"

std::vector<int> BoardDeal::layout(int rowCount, int colCount) {
    std::vector<int> cells;
    if (rowCount <= 0 || colCount <= 0) return cells;
    cells.reserve(static_cast<size_t>(rowCount) * static_cast<size_t>(colCount));
    // Counts piece cells alone, so pictures go out in runs of four: pieces 0 to 3 get picture 1,
    // piece 143 gets 36 and piece 144 gets 1 again.
    int placed = 0;
    for (int i = 0; i < rowCount; ++i) {
        for (int j = 0; j < colCount; ++j) {
            if (i == 0 || j == 0 || j == colCount - 1 || i == rowCount - 1) {
                cells.push_back(-1);
            } else if (i >= 2 && i < rowCount - 2 && j >= 2 && j < colCount - 2) {
                // Past the last picture (a board of more than 144 pieces) the pictures start again.
                cells.push_back((placed / 4) % kPictures + 1);
                ++placed;
            } else {
                cells.push_back(0);
            }
        }
    }
    return cells;
}

// The pieces keep the cells they occupy and only exchange pictures.
void BoardDeal::shuffle(std::vector<int>& board, int rows, int cols) {
    if (rows < 5 || cols < 5) return;
    std::vector<int> positions;
    std::vector<int> values;
    for (int i = 2; i < rows - 2; ++i) {
        for (int j = 2; j < cols - 2; ++j) {
            const int id = i * cols + j;
            if (board[id] < 1) continue;
            QLOG("Piece board %d - %d", id, board[id]);
            positions.push_back(id);
            values.push_back(board[id]);
            board[id] = 0;
        }
    }
    RandomSource& random = RandomSource::getInstance();
    for (int pass = 0; pass < 5; ++pass) {
        random.shuffle(positions);
        random.shuffle(values);
    }
    // Both lists have the same length, so this refills exactly the emptied cells and keeps the
    // number of pieces of each picture.
    for (size_t k = 0; k < positions.size(); ++k) {
        QLOG("random Piece %d - %d", positions[k], values[k]);
        board[positions[k]] = values[k];
    }
}

bool BoardDeal::makeClearable(std::vector<int>& board, int rows, int cols, const DealSolver::Shift& shift,
                              std::vector<std::pair<int, int>>& solution) {
    DealSolver solver(rows, cols, shift, kQuickProofBudget);
    if (solver.provesClearable(board)) {
        solution = solver.solution();
        return true;
    }
    const auto plan = DealPlanner(rows, cols, shift).plan(board, RandomSource::getInstance());
    // The plan's own solution is replayed before use; on failure neither board nor solution has
    // been changed.
    if (!plan || !solver.confirms(plan->cells, plan->solution)) return false;
    QLOG("deal planned to be clearable");
    // Has to come before the board is overwritten, as it compares the old pictures with the new.
    for (size_t id = 0; id < board.size(); ++id)
        if (plan->cells[id] >= 1 && plan->cells[id] != board[id])
            QLOG("planned Piece %d - %d", static_cast<int>(id), plan->cells[id]);
    board = plan->cells;
    solution = plan->solution;
    return true;
}
