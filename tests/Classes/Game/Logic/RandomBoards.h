#pragma once
#include <random>
#include <vector>

// A board of the given size with its rings; inner cells hold one of the first `pictures` pictures
// with the given chance.
inline std::vector<int> randomBoard(int rows, int cols, int fillPercent, std::mt19937& random, int pictures = 36) {
    std::vector<int> cells(rows * cols, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int& cell = cells[r * cols + c];
            if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1)
                cell = -1;
            else if (r >= 2 && c >= 2 && r < rows - 2 && c < cols - 2 && static_cast<int>(random() % 100) < fillPercent)
                cell = 1 + static_cast<int>(random() % pictures);
        }
    return cells;
}
