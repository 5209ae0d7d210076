#pragma once
#include <algorithm>

namespace engine {

// A rectangle of whole pixels (origin top left, y down).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool isEmpty() const { return w <= 0 || h <= 0; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(w) * h; }
    PixelRect intersection(const PixelRect& other) const {
        const int x0 = std::max(x, other.x), y0 = std::max(y, other.y);
        const int x1 = std::min(x + w, other.x + other.w), y1 = std::min(y + h, other.y + other.h);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect united(const PixelRect& other) const {
        if (isEmpty()) return other;
        if (other.isEmpty()) return *this;
        const int x0 = std::min(x, other.x), y0 = std::min(y, other.y);
        const int x1 = std::max(x + w, other.x + other.w), y1 = std::max(y + h, other.y + other.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    PixelRect grown(int by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
