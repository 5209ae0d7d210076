#pragma once
#include <utility>
#include <vector>

#include "Game/Logic/DealSolver.h"

// The cells of a new board before its deal, and a deal that can be cleared under the level's shift.
class BoardDeal {
public:
    // The pictures a piece can show.
    static constexpr int kPictures = 36;
    // Positions the solver may look at to prove a random deal before one is planned instead.
    static constexpr int kQuickProofBudget = 200;

    // A wall round the edge, an empty corridor inside it, and the pieces within, four of each picture.
    static std::vector<int> layout(int rows, int cols);
    // One random deal: the pieces change places among the cells they occupy (boards of 5 x 5 and up).
    static void shuffle(std::vector<int>& board, int rows, int cols);
    // Keeps the random deal on `board` when the solver proves it at once, or else puts a deal
    // planned to be clearable in its place; `solution` says how it is cleared. False when the
    // pieces cannot all be paired: the board keeps its random deal.
    static bool makeClearable(std::vector<int>& board, int rows, int cols, const DealSolver::Shift& shift,
                              std::vector<std::pair<int, int>>& solution);
};
