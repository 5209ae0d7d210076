/*
 * Makes autoreleased textures from pixels, builds the grey copy on first request, and tells the
 * renderer when a texture dies.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/Renderer.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image image) {
    if (image.isEmpty()) return nullptr;
    auto* texture = new Texture2D(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() { Renderer::textureDestroyed(this); }

Texture2D* Texture2D::getGreyscaleVariant() {
    if (!m_greyscale) m_greyscale = RefPtr<Texture2D>(createWithImage(m_image.greyscale()));
    return m_greyscale.get();
}

}  // namespace engine
