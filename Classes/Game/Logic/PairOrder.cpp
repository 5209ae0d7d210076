/*
 * Lists a board's pieces from the highest cell down, then again grouped by picture, so that a
 * piece's candidates come from a binary search.
 */
#include "Game/Logic/PairOrder.h"

#include <algorithm>

namespace {
bool picturesBefore(const std::pair<int, int>& x, const std::pair<int, int>& y) { return x.first < y.first; }
}  // namespace

PairOrder::PairOrder(const std::vector<int>& board, int count) {
    count = std::min(count, static_cast<int>(board.size()));
    pieces.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int id = count - 1; id >= 0; --id)
        if (board[id] >= 1) pieces.emplace_back(board[id], id);
    byPicture = pieces;
    // Stability keeps each group in falling cell order: {2, 1, 2} gives (1,1), (2,2), (2,0).
    std::stable_sort(byPicture.begin(), byPicture.end(), picturesBefore);
}

std::pair<PairOrder::Pieces::const_iterator, PairOrder::Pieces::const_iterator> PairOrder::piecesOf(
    int picture) const {
    return std::equal_range(byPicture.begin(), byPicture.end(), Piece{picture, 0}, picturesBefore);
}
