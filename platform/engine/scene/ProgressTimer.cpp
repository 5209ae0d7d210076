/*
 * Draws part of a sprite's texture by building a polygon in a unit square, (0, 0) at bottom left,
 * and mapping its points to both output positions and texture coordinates. Bars come from barRect
 * and partial sweeps from radialOutline; vertexAt does the mapping for both. The sprite supplies
 * texture, texture rectangle, colour and opacity, while placement comes from the timer's own
 * transform and content size.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Where a ray from `from` in direction `dir` leaves the unit square.
Vec2 exitPoint(const Vec2& from, const Vec2& dir) {
    // The nearest side hit wins: from (0.5, 0.5) heading (1, 0), t is 0.5 and the exit is (1,
    // 0.5). The thresholds skip axes along which the ray barely moves, avoiding division by almost
    // zero.
    float t = std::numeric_limits<float>::infinity();
    if (dir.x > 1e-6f) t = std::min(t, (1.0f - from.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, -from.x / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (1.0f - from.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, -from.y / dir.y);
    if (!std::isfinite(t)) t = 0.0f;
    return from + dir * t;
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    return autoreleaseIfInitialised(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (m_sprite) m_sprite->release();
}

// Retains the new sprite before releasing the old one. The content size is taken at this moment
// only; resizing the sprite later does not resize the timer. Null empties it.
void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == m_sprite) return;
    if (sprite) sprite->retain();
    if (m_sprite) m_sprite->release();
    m_sprite = sprite;
    setContentSize(m_sprite ? m_sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    // exitPoint relies on a start inside the unit square; outside it, t could turn negative.
    m_midpoint = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

// At 25 percent about the centre the outline is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5): midpoint,
// start of the sweep, corners passed, end of the sweep.
std::vector<Vec2> ProgressTimer::radialOutline() const {
    const float sweep = m_percentage / 100.0f * kTwoPi;
    const float side = m_reverse ? -1.0f : 1.0f;
    // Clockwise from twelve o'clock (mirrored when reversed).
    auto direction = [side](float angle) { return Vec2(side * std::sin(angle), std::cos(angle)); };
    auto angleOf = [&](const Vec2& p) {
        const Vec2 d = p - m_midpoint;
        // Swapping the usual atan2 arguments puts zero at the top. Negative results wrap into a
        // full turn: about the centre, corner (0, 0) gives -135 degrees, which becomes 225.
        float angle = std::atan2(side * d.x, d.y);
        if (angle < 0.0f) angle += kTwoPi;
        return angle;
    };
    std::vector<Vec2> outline{m_midpoint, exitPoint(m_midpoint, direction(0.0f))};
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        if (corner == m_midpoint) continue;
        const float angle = angleOf(corner);
        // Strict bounds leave out corners lying exactly on the start or end ray, as the exit
        // points already supply those.
        if (angle > 0.0f && angle < sweep) corners.emplace_back(angle, corner);
    }
    // The fan needs corners in sweep order, which depends on midpoint and direction.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [angle, corner] : corners) outline.push_back(corner);
    outline.push_back(exitPoint(m_midpoint, direction(sweep)));
    return outline;
}

Rect ProgressTimer::barRect() const {
    const float alpha = m_percentage / 100.0f;
    // At 25 percent with change rate (1, 0) and a centred midpoint, the extent is (0.25, 1) and
    // the lower-left corner (0.375, 0).
    const Vec2 extent(1.0f - m_barChangeRate.x + m_barChangeRate.x * alpha,
                      1.0f - m_barChangeRate.y + m_barChangeRate.y * alpha);
    Vec2 min(m_midpoint.x * (1.0f - extent.x), m_midpoint.y * (1.0f - extent.y));
    // Mirrors the bar about the square's centre: a quarter bar starting at x 0 moves to x 0.75.
    if (m_reverse) min = Vec2(1.0f - min.x - extent.x, 1.0f - min.y - extent.y);
    return Rect(min.x, min.y, extent.x, extent.y);
}

// Needs a sprite with a texture, which draw checks first. Unit y points up while texture rows
// count down, hence 1 - unit.y.
Vertex ProgressTimer::vertexAt(const Vec2& unit, const VisitState& self, const Color4B& color) const {
    const Size& size = getContentSize();
    const Texture2D* texture = m_sprite->getTexture();
    const Rect& texels = m_sprite->getTextureRect();
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    return {self.transform.apply({unit.x * size.width, unit.y * size.height}),
            color,
            {(texels.getMinX() + unit.x * texels.size.width) / w,
             (texels.getMinY() + (1.0f - unit.y) * texels.size.height) / h}};
}

void ProgressTimer::draw(Renderer& renderer, const VisitState& self) {
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0.0f) return;
    const Color3B& tint = m_sprite->getColor();
    const Color4B color(static_cast<uint8_t>(self.color.r * tint.r / 255),
                        static_cast<uint8_t>(self.color.g * tint.g / 255),
                        static_cast<uint8_t>(self.color.b * tint.b / 255),
                        static_cast<uint8_t>(self.opacity * m_sprite->getOpacity() / 255));
    if (color.a == 0) return;
    Texture2D* texture = ShaderProgram::textureToDraw(m_sprite->getTexture(), getShaderProgram());
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // A full sweep is drawn as the whole square, since its start and end rays would coincide.
    if (m_type == Type::BAR || m_percentage >= 100.0f) {
        const Rect r = m_type == Type::BAR ? barRect() : Rect(0, 0, 1, 1);
        for (const Vec2& p : {Vec2(r.getMinX(), r.getMinY()), Vec2(r.getMaxX(), r.getMinY()),
                              Vec2(r.getMaxX(), r.getMaxY()), Vec2(r.getMinX(), r.getMaxY())})
            vertices.push_back(vertexAt(p, self, color));
        indices = {0, 1, 2, 0, 2, 3};
    } else {
        for (const Vec2& p : radialOutline()) vertices.push_back(vertexAt(p, self, color));
        // Four points give triangles (0, 1, 2) and (0, 2, 3), all sharing the midpoint.
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    }
    renderer.drawTriangles(texture, vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace engine
