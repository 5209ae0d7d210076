/*
 * Computes the rectangle a picture takes in an output and maps output points back into picture
 * pixels. The constructor fixes offset, size and scale once; both mapping methods subtract the
 * offset and divide by the scale, and an empty placement makes them return early.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight)
    : m_pictureWidth(pictureWidth), m_pictureHeight(pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return;
    const double scale =
        std::min(static_cast<double>(outputWidth) / pictureWidth, static_cast<double>(outputHeight) / pictureHeight);
    // The fitting side fills the output exactly; the other is rounded to whole pixels.
    m_width = std::clamp(static_cast<int>(std::lround(pictureWidth * scale)), 1, outputWidth);
    // A 1280x720 picture in 1000x1000 gets scale 0.78125: width 1000, height 562.5 rounded to 563,
    // m_y 218.
    m_height = std::clamp(static_cast<int>(std::lround(pictureHeight * scale)), 1, outputHeight);
    m_x = (outputWidth - m_width) / 2;
    m_y = (outputHeight - m_height) / 2;
    // Taken from the rounded size, so the far edge of the drawn rectangle maps back to the
    // picture's edge.
    m_scaleX = static_cast<float>(m_width) / pictureWidth;
    m_scaleY = static_cast<float>(m_height) / pictureHeight;
}

std::optional<Vec2> Letterbox::toPicture(const Vec2& output) const {
    if (isEmpty()) return std::nullopt;
    const float px = output.x - static_cast<float>(m_x), py = output.y - static_cast<float>(m_y);
    if (px < 0 || py < 0 || px >= static_cast<float>(m_width) || py >= static_cast<float>(m_height))
        return std::nullopt;
    return Vec2(px / m_scaleX, py / m_scaleY);
}

Vec2 Letterbox::toPictureClamped(const Vec2& output) const {
    if (isEmpty()) return output;
    const float px = (output.x - static_cast<float>(m_x)) / m_scaleX;
    const float py = (output.y - static_cast<float>(m_y)) / m_scaleY;
    return {std::clamp(px, 0.0f, static_cast<float>(m_pictureWidth)),
            std::clamp(py, 0.0f, static_cast<float>(m_pictureHeight))};
}

}  // namespace engine
