/*
 * Fills a rectangle with one colour by drawing two untextured triangles. The initialisers split
 * the given colour into the node's colour and opacity, and draw takes both back from the visit
 * state together with the transform.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(const Color4B& color) {
    auto* layer = new ColorLayer();
    return autoreleaseIfInitialised(layer, layer->initWithColor(color));
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    auto* layer = new ColorLayer();
    return autoreleaseIfInitialised(layer, layer->initWithColor(color, width, height));
}

// Starts fully transparent, so draw returns early until the opacity is raised.
bool ColorLayer::init() { return initWithColor(Color4B::TRANSPARENT_BLACK); }

bool ColorLayer::initWithColor(const Color4B& color) {
    // The visible size is read once here; the layer does not follow later changes to it.
    const Size size = Director::getInstance()->getVisibleSize();
    return initWithColor(color, size.width, size.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Renderer& renderer, const VisitState& self) {
    const Size& size = getContentSize();
    if (self.opacity == 0 || size.width <= 0 || size.height <= 0) return;
    const Color4B color(self.color, self.opacity);
    // Each corner is transformed separately, so a rotated layer is still filled exactly. Texture
    // coordinates stay empty because no texture is passed.
    const Vertex vertices[4] = {{self.transform.apply({0, 0}), color, {}},
                                {self.transform.apply({size.width, 0}), color, {}},
                                {self.transform.apply({size.width, size.height}), color, {}},
                                {self.transform.apply({0, size.height}), color, {}}};
    // Both triangles share the diagonal from corner 0 to corner 2.
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, vertices, 4, indices, 6);
}

}  // namespace engine
