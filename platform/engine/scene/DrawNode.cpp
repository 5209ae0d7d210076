/*
 * Turns lines, circles, rectangles and polygons into coloured triangles kept in the node's own
 * space. The shape methods end in addQuad or addFan, which append to m_vertices and m_indices, so
 * shapes pile up in call order until clear. Drawing leaves these lists unchanged and sends a
 * transformed copy in a single call.
 */
#include "engine/scene/DrawNode.h"

#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"

namespace engine {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Spaces the points evenly from the start angle; with angle 0, radius 10 and 4 segments around the
// origin they are about (10,0), (0,10), (-10,0) and (0,-10). Fewer than 3 segments become 3, the
// least that encloses an area. Scaling comes after the angle, so an ellipse stays aligned with the
// axes.
std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned segments, float sx, float sy) {
    segments = std::max(3u, segments);
    std::vector<Vec2> points;
    points.reserve(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float a = angle + kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        points.emplace_back(center.x + radius * std::cos(a) * sx, center.y + radius * std::sin(a) * sy);
    }
    return points;
}
}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    auto* node = new DrawNode();
    node->m_lineWidth = defaultLineWidth;
    return autoreleaseIfInitialised(node, node->init());
}

void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color) {
    // Indices count from the start of the whole list: with 4 vertices already stored, the new quad
    // uses 4, 5, 6 and 4, 6, 7. The corners must be given in order round the outline.
    const int base = static_cast<int>(m_vertices.size());
    for (const Vec2& p : {a, b, c, d}) m_vertices.push_back({p, color, {}});
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Joins the first point to each later edge, so 5 points give the triangles 0-1-2, 0-2-3 and 0-3-4.
// This suits convex outlines. Fewer than 3 points add nothing.
void DrawNode::addFan(const std::vector<Vec2>& points, const Color4B& color) {
    if (points.size() < 3) return;
    const int base = static_cast<int>(m_vertices.size());
    for (const Vec2& p : points) m_vertices.push_back({p, color, {}});
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        m_indices.insert(m_indices.end(), {base, base + i, base + i + 1});
}

void DrawNode::addThickLine(const Vec2& from, const Vec2& to, float width, const Color4B& color) {
    const Vec2 d = to - from;
    const float length = d.length();
    // A zero length would divide by zero below.
    if (length <= 0.0f || width <= 0.0f) return;
    // The normal scaled to half the width: from (0,0) to (10,0) with width 4 it is (0,2), and the
    // quad runs from y -2 to y 2.
    const Vec2 n = Vec2(-d.y / length, d.x / length) * (width * 0.5f);
    addQuad(from - n, to - n, to + n, from + n, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    addThickLine(from, to, m_lineWidth, Color4B(color));
}

// The radius is half the thickness, and the dots round off both ends. If the two ends coincide,
// the line adds nothing but the dots still show.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    addThickLine(from, to, radius * 2.0f, Color4B(color));
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    addFan(circlePoints(position, radius, 0.0f, 24, 1.0f, 1.0f), Color4B(color));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY, const Color4F& color) {
    addFan(circlePoints(center, radius, angle, segments, scaleX, scaleY), Color4B(color));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool lineToCenter,
                          const Color4F& color) {
    const std::vector<Vec2> points = circlePoints(center, radius, angle, segments, 1.0f, 1.0f);
    // The modulo leads the last point back to the first and closes the outline.
    for (size_t i = 0; i < points.size(); ++i) drawLine(points[i], points[(i + 1) % points.size()], color);
    if (lineToCenter) drawLine(center, points.front(), color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    addQuad(origin, {destination.x, origin.y}, destination, {origin.x, destination.y}, Color4B(color));
}

void DrawNode::drawSolidPoly(const Vec2* points, unsigned count, const Color4F& color) {
    if (!points) return;
    addFan(std::vector<Vec2>(points, points + count), Color4B(color));
}

void DrawNode::drawPolygon(const Vec2* points, unsigned count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!points || count < 2) return;
    // The fill goes in first so that the border lies over it. The border is centred on the edge,
    // half its width outside the shape. With two points there is no fill, only the border line.
    if (fill.a > 0.0f) drawSolidPoly(points, count, fill);
    if (borderWidth > 0.0f)
        for (unsigned i = 0; i < count; ++i)
            addThickLine(points[i], points[(i + 1) % count], borderWidth, Color4B(border));
}

void DrawNode::clear() {
    m_vertices.clear();
    m_indices.clear();
}

void DrawNode::draw(Renderer& renderer, const VisitState& self) {
    if (m_indices.empty() || self.opacity == 0) return;
    // The copy keeps its storage between frames, and the stored shapes stay untransformed, so
    // moving the node needs no rebuilding.
    m_scratch.resize(m_vertices.size());
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        Vertex v = m_vertices[i];
        v.position = self.transform.apply(v.position);
        // Only the node's opacity is applied, not its colour: alpha 128 at opacity 128 gives 16384
        // / 255, cut down to 64.
        v.color.a = static_cast<uint8_t>(v.color.a * self.opacity / 255);
        m_scratch[i] = v;
    }
    renderer.drawTriangles(nullptr, m_scratch.data(), m_scratch.size(), m_indices.data(), m_indices.size());
}

}  // namespace engine
