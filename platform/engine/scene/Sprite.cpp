/*
 * Draws a rectangle of a texture as one quad stretched over the node's content size. The file and
 * texture factories all lead to initWithTexture with a rectangle, which sets the anchor, takes
 * hold of the texture and then applies the rectangle. Later texture changes go through
 * replaceTexture too, so the reference count is handled in one place.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithFile(filename, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithTexture(texture, rect));
}

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return Node::init();
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture || !init()) return false;
    replaceTexture(texture);
    setTextureRect(rect);
    return true;
}

// A file that yields no texture leaves the current picture unchanged, whereas passing a null
// texture to the other overload clears it.
void Sprite::setTexture(const std::string& filename) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(filename)) setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    replaceTexture(texture);
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

// Swaps the owned reference without touching the rectangle, so callers set that afterwards.
// Retaining comes before releasing.
void Sprite::replaceTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

// Overwrites the content size, so a custom size must be set after this call; draw then stretches
// the same texels over it.
void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

Texture2D* Sprite::textureForDrawing() const { return ShaderProgram::textureToDraw(m_texture, getShaderProgram()); }

void Sprite::draw(Renderer& renderer, const VisitState& self) {
    if (!m_texture || self.opacity == 0) return;
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const AffineTransform& t = self.transform;
    // Corner order is bottom left, bottom right, top right, top left; the flips below depend on
    // it.
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({size.width, size.height}),
                       t.apply({0, size.height})};
    // Flipping exchanges corner positions while the texture rectangle stays the same, so the
    // picture mirrors inside an unchanged outline. Both flips together amount to a half turn.
    if (m_flippedX) {
        std::swap(corners[0], corners[1]);
        std::swap(corners[2], corners[3]);
    }
    if (m_flippedY) {
        std::swap(corners[0], corners[3]);
        std::swap(corners[1], corners[2]);
    }
    renderer.drawQuad(textureForDrawing(), corners, m_textureRect, Color4B(self.color, self.opacity));
}

}  // namespace engine
