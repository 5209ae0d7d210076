#pragma once
#include "Game/Logic/AStar/Vec2i.h"

namespace AStar {

// Estimates of the cost between a cell and the target (10 per straight step).
class Heuristic {
public:
    static Vec2i getDelta(Vec2i source, Vec2i target);
    static unsigned manhattan(Vec2i source, Vec2i target);
    static unsigned euclidean(Vec2i source, Vec2i target);
    static unsigned octagonal(Vec2i source, Vec2i target);
};

}  // namespace AStar
