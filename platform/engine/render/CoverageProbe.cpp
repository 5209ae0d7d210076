/*
 * Works out how opaque drawn triangles are at a single point, without rendering anything. Each
 * drawTriangles call finds the alpha every valid triangle has at m_point and blends it into
 * m_alpha in drawing order; isCovered then compares the total with a threshold. Draw first and ask
 * afterwards, as the answer reflects only what has been drawn so far.
 */
#include "engine/render/CoverageProbe.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {
// Edges count as inside, as rectangle hit tests do, with room for rounding.
constexpr float kOnEdge = -1e-5f;

float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Nearest texel's alpha, 0..1; coordinates outside the picture clamp to its edge.
float texelAlpha(const Texture2D& texture, const Vec2& texCoord) {
    const Image& image = texture.getImage();
    if (image.isEmpty()) return 0;
    if (!image.hasAlpha()) return 1;
    // A coordinate of exactly 1 on a picture 4 texels wide gives 4, which the clamp brings back to
    // the last column, 3.
    const int x = std::clamp(static_cast<int>(std::floor(texCoord.x * image.getWidth())), 0, image.getWidth() - 1);
    const int y = std::clamp(static_cast<int>(std::floor(texCoord.y * image.getHeight())), 0, image.getHeight() - 1);
    return image.pixelAt(x, y)[3] / 255.0f;
}
}  // namespace

bool CoverageProbe::isCovered(float alphaThreshold) const {
    // No alpha byte exceeds 255, so a threshold of 1 or more would reject everything; here it
    // accepts any alpha above zero.
    if (alphaThreshold >= 1.0f) return m_alpha > 0;
    // The same byte comparison the clipping renderer makes.
    const float threshold = std::floor(std::max(0.0f, alphaThreshold) * 255.0f);
    // A threshold of 0.5 becomes 127, so an alpha byte of 128 passes and 127 does not.
    return std::round(m_alpha * 255.0f) > threshold;
}

void CoverageProbe::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                                  size_t indexCount) {
    countDrawCall();
    // One or two leftover indices at the end are ignored.
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia < 0 || ib < 0 || ic < 0) continue;
        const auto count = static_cast<int>(vertexCount);
        if (ia >= count || ib >= count || ic >= count) continue;
        const float alpha = alphaOfTriangle(texture, vertices[ia], vertices[ib], vertices[ic]);
        // Layers add up as in "over" blending: two at 0.5 give 0.5 + 0.5 * 0.5 = 0.75.
        m_alpha = alpha + m_alpha * (1 - alpha);
    }
}

float CoverageProbe::alphaOfTriangle(Texture2D* texture, const Vertex& a, const Vertex& b, const Vertex& c) const {
    const float area = cross(b.position - a.position, c.position - a.position);
    // A triangle without area covers nothing, and the weights below divide by it.
    if (area == 0) return 0;
    // Barycentric weights.
    const float wa = cross(b.position - m_point, c.position - m_point) / area;
    const float wb = cross(c.position - m_point, a.position - m_point) / area;
    const float wc = 1 - wa - wb;
    if (wa < kOnEdge || wb < kOnEdge || wc < kOnEdge) return 0;
    float alpha = (wa * a.color.a + wb * b.color.a + wc * c.color.a) / 255.0f;
    if (texture) alpha *= texelAlpha(*texture, a.texCoord * wa + b.texCoord * wb + c.texCoord * wc);
    return alpha;
}

}  // namespace engine
