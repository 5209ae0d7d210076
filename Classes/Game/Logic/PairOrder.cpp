#include "Game/Logic/PairOrder.h"

#include <algorithm>

std::vector<std::pair<int, int>> PairOrder::of(const std::vector<int>& board, int count) {
    count = std::min(count, static_cast<int>(board.size()));
    std::vector<std::pair<int, int>> pieces;  // (picture, cell), cells in falling order
    pieces.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int id = count - 1; id >= 0; --id)
        if (board[id] >= 1) pieces.emplace_back(board[id], id);
    std::vector<std::pair<int, int>> byPicture = pieces;
    const auto samePicture = [](const auto& x, const auto& y) { return x.first < y.first; };
    std::stable_sort(byPicture.begin(), byPicture.end(), samePicture);
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [picture, first] : pieces) {
        auto group = std::equal_range(byPicture.begin(), byPicture.end(), std::make_pair(picture, 0), samePicture);
        for (auto it = group.first; it != group.second; ++it)
            if (it->second != first) pairs.emplace_back(first, it->second);
    }
    return pairs;
}
