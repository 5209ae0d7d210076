#pragma once
#include <utility>
#include <vector>

// The order in which a hint tries the pairs of a board: the highest first cell, then its highest
// partner, as the full search over every pair of cells goes. Only cells with the same picture can
// pair, so each piece is given with the pieces of its picture alone.
class PairOrder {
public:
    // The candidate pairs among the first `count` cells of `board`.
    static std::vector<std::pair<int, int>> of(const std::vector<int>& board, int count);
};
