#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "Game/Logic/DealSolver.h"

class RandomSource;

// Deals the pictures of a board so that it can be cleared, by playing the game first and choosing
// the pictures afterwards. Which cells can be joined, and where the shift then moves the pieces,
// depend only on which cells hold a piece, never on the pictures. So the planner plays a whole
// game on the occupied cells, joining random pairs that have a path, and then gives both pieces
// of every pair it played the same picture: that game is a solution of the deal it makes.
class DealPlanner {
public:
    struct Plan {
        std::vector<int> cells;
        std::vector<DealSolver::Pair> solution;
    };

    DealPlanner(int rows, int cols, DealSolver::Shift shift);

    // The same cells holding the same pictures, rearranged; none when the pictures cannot all be
    // paired (a picture an odd number of times) or no game could be found.
    std::optional<Plan> plan(const std::vector<int>& cells, RandomSource& random) const;

private:
    static constexpr int kTries = 8;

    // Plays out the occupied cells: the pairs of original cells, in playing order, with the cells
    // they stood on when they were joined.
    bool playOut(const std::vector<int>& cells, RandomSource& random, std::vector<std::pair<int, int>>& origins,
                 std::vector<DealSolver::Pair>& played) const;
    bool joinRandomPair(std::vector<int>& pieces, RandomSource& random, std::pair<int, int>& origin,
                        DealSolver::Pair& at) const;
    static std::optional<std::vector<int>> picturePairs(const std::vector<int>& cells, RandomSource& random);

    int m_rows;
    int m_cols;
    DealSolver::Shift m_shift;
};
