/*
 * Each estimate is computed from the absolute column and row differences that getDelta returns, so
 * swapping source and target changes nothing.
 */
#include "Game/Logic/AStar/Heuristic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace AStar {

Vec2i Heuristic::getDelta(Vec2i source, Vec2i target) {
    return {std::abs(source.x - target.x), std::abs(source.y - target.y)};
}

unsigned Heuristic::manhattan(Vec2i source, Vec2i target) {
    const Vec2i delta = getDelta(source, target);
    return static_cast<unsigned>(10 * (delta.x + delta.y));
}

unsigned Heuristic::euclidean(Vec2i source, Vec2i target) {
    const Vec2i delta = getDelta(source, target);
    const double dx = delta.x, dy = delta.y;
    return static_cast<unsigned>(10 * std::sqrt(dx * dx + dy * dy));
}

unsigned Heuristic::octagonal(Vec2i source, Vec2i target) {
    const Vec2i delta = getDelta(source, target);
    // Each diagonal step replaces two straight ones, 14 instead of 20, hence minus 6: for deltas 3
    // and 2, 50 - 12 = 38.
    return static_cast<unsigned>(10 * (delta.x + delta.y) - 6 * std::min(delta.x, delta.y));
}

}  // namespace AStar
