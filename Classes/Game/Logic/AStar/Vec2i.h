#pragma once

namespace AStar {

// A cell of the grid: x is the column, y the row.
struct Vec2i {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Vec2i& other) const { return x == other.x && y == other.y; }
    constexpr Vec2i operator+(const Vec2i& other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2i operator-(const Vec2i& other) const { return {x - other.x, y - other.y}; }
};

}  // namespace AStar
