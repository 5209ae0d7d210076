#pragma once
#include <vector>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

// Shapes kept as triangles in node space: lines with a width, segments, dots, circles,
// rectangles and convex polygons. The node's opacity multiplies their colours.
class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 2.0f);

    void setLineWidth(float width) { m_lineWidth = width; }
    float getLineWidth() const { return m_lineWidth; }

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A line of width 2 * radius with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX, float scaleY,
                         const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool lineToCenter,
                    const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Convex polygons (a fan from the first point).
    void drawSolidPoly(const Vec2* points, unsigned count, const Color4F& color);
    void drawPolygon(const Vec2* points, unsigned count, const Color4F& fill, float borderWidth, const Color4F& border);
    void clear();
    size_t getTriangleCount() const { return m_indices.size() / 3; }

    void draw(Renderer& renderer, const VisitState& self) override;

protected:
    DrawNode() = default;

private:
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color);
    void addFan(const std::vector<Vec2>& points, const Color4B& color);
    void addThickLine(const Vec2& from, const Vec2& to, float width, const Color4B& color);

    float m_lineWidth = 2.0f;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Vertex> m_scratch;
};

}  // namespace engine
