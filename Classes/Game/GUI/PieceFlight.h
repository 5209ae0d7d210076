#pragma once
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

class Piece;

// Pieces flying from where they were to where a shuffle put them, as the deal brings them in.
class PieceFlight {
public:
    static constexpr float kSeconds = 0.4f;
    static constexpr int kActionTag = 0x5F1;

    PieceFlight() = delete;

    // For every cell of `after`, the cell of `before` its piece comes from: each picture's cells
    // are paired in board order; a cell without a piece, or whose picture was not on the board
    // before, comes from itself.
    static std::vector<int> origins(const std::vector<int>& before, const std::vector<int>& after);
    // Puts each view at the place of its origin and moves it home over kSeconds.
    static void fly(const std::vector<Piece*>& pieces, const std::vector<int>& origins,
                    const std::function<engine::Vec2(int cellId)>& placeOf);
};
