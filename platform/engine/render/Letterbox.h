#pragma once
#include <optional>

#include "engine/base/Geometry.h"

namespace engine {

// Where a fixed-size picture goes in an output of another size: as large as fits at its
// aspect, centred, black bars on the long sides. The placement is in whole output pixels, and
// drawing and input both go through it, so a point lands on what is drawn under it.
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);

    // The picture's rectangle in output pixels (origin top left).
    int x() const { return m_x; }
    int y() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Output pixels per picture pixel along each axis.
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }

    // An output point in picture pixels; none on a bar (or when nothing shows).
    std::optional<Vec2> toPicture(const Vec2& output) const;
    // The same, clamped to the picture's edges (for a touch that moves onto a bar).
    Vec2 toPictureClamped(const Vec2& output) const;

    bool operator==(const Letterbox&) const = default;

private:
    int m_pictureWidth = 0, m_pictureHeight = 0;
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
};

}  // namespace engine
