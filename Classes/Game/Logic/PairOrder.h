#pragma once
#include <utility>
#include <vector>

// The order in which a hint tries the pairs of a board: the highest first cell, then its highest
// partner, as the full search over every pair of cells goes. Only cells with the same picture can
// pair, so each piece is tried with the pieces of its picture alone.
class PairOrder {
public:
    // The pieces among the first `count` cells of `board`.
    PairOrder(const std::vector<int>& board, int count);

    // Calls tryPair(first, partner) for each candidate pair in order until it returns true;
    // false when none did.
    template <typename TryPair>
    bool find(TryPair tryPair) const {
        for (const auto& [picture, first] : pieces) {
            const auto [begin, end] = piecesOf(picture);
            for (auto it = begin; it != end; ++it)
                if (it->second != first && tryPair(first, it->second)) return true;
        }
        return false;
    }

private:
    using Piece = std::pair<int, int>;  // (picture, cell)
    using Pieces = std::vector<Piece>;
    std::pair<Pieces::const_iterator, Pieces::const_iterator> piecesOf(int picture) const;

    Pieces pieces;     // cells in falling order
    Pieces byPicture;  // the same, grouped by picture, each group in falling order
};
