/*
 * Keeps a list of the renderers alive, so a destroyed texture can be reported to each, and gives a
 * default quad built from two triangles. Constructor and destructor keep the list;
 * textureDestroyed walks it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

Renderer::Renderer() { liveRenderers().push_back(this); }

Renderer::~Renderer() { std::erase(liveRenderers(), this); }

void Renderer::textureDestroyed(const Texture2D* texture) {
    for (Renderer* renderer : liveRenderers()) renderer->forgetTexture(texture);
}

void Renderer::drawQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color) {
    const float w = texture ? static_cast<float>(texture->getPixelsWide()) : 1.0f;
    const float h = texture ? static_cast<float>(texture->getPixelsHigh()) : 1.0f;
    const float u0 = texels.getMinX() / w, u1 = texels.getMaxX() / w;
    const float v0 = texels.getMinY() / h, v1 = texels.getMaxY() / h;
    // v runs down the picture, so the bottom corners take v1: texels 0 to 32 of a 64-pixel-high
    // texture give v0 = 0 and v1 = 0.5.
    const Vertex vertices[4] = {{corners[0], color, {u0, v1}},
                                {corners[1], color, {u1, v1}},
                                {corners[2], color, {u1, v0}},
                                {corners[3], color, {u0, v0}}};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, vertices, 4, indices, 6);
}

}  // namespace engine
