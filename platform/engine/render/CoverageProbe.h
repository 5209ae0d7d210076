#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// A renderer that draws nothing but tells how opaque one point ends up: what a stencil
// would hold there. Hit tests visit a stencil with it, so a touch is clipped exactly as
// the picture is.
class CoverageProbe : public Renderer {
public:
    explicit CoverageProbe(const Vec2& point) : m_point(point) {}

    // Whether the accumulated alpha passes a clip's threshold (any alpha at all for 1).
    bool isCovered(float alphaThreshold) const;
    // 0..1, as blended over a transparent start.
    float getAlpha() const { return m_alpha; }

    Size getOutputSize() const override { return {0, 0}; }
    void beginFrame(const Color4B&) override { m_alpha = 0; }
    void endFrame() override {}
    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                       size_t indexCount) override;

private:
    // Alpha (0..1) a triangle leaves at the point, 0 when the point is outside it.
    float alphaOfTriangle(Texture2D* texture, const Vertex& a, const Vertex& b, const Vertex& c) const;

    Vec2 m_point;
    float m_alpha = 0;
};

}  // namespace engine
