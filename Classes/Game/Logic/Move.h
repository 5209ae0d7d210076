#pragma once
#include <vector>

// Cell identifiers travelling with a message: a chosen pair, cells to deselect, or a path.
struct Move {
    std::vector<int> cells;
};
