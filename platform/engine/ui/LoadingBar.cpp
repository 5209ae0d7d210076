/*
 * Draws the filled part of one picture as a single quad, cutting the quad and the texture
 * rectangle by the same fraction so that the picture is revealed and not squeezed. loadTexture
 * holds a reference on the texture until another replaces it or the bar is destroyed. setPercent
 * and the direction only store values, which draw reads afresh in each frame.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

LoadingBar* LoadingBar::create() {
    auto* bar = new LoadingBar();
    return autoreleaseIfInitialised(bar, bar->init());
}

LoadingBar* LoadingBar::create(const std::string& textureFile, float percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(textureFile);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() { return Widget::init(); }

LoadingBar::~LoadingBar() {
    if (m_texture) m_texture->release();
}

void LoadingBar::loadTexture(const std::string& textureFile) {
    Texture2D* texture = textureFile.empty() ? nullptr : TextureCache::getInstance()->addImage(textureFile);
    if (!texture && !textureFile.empty()) ENGINE_LOG("loading bar picture %s cannot be loaded", textureFile.c_str());
    // The new texture is retained before the old one is released, so loading the same picture
    // again cannot free it in between.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    // An empty name or a failed load leaves the bar without a texture and reports a zero size.
    adaptSizeTo(m_texture ? m_texture->getContentSize() : Size::ZERO);
}

void LoadingBar::setPercent(float percent) { m_percent = std::clamp(percent, 0.0f, 100.0f); }

void LoadingBar::draw(Renderer& renderer, const VisitState& self) {
    Widget::draw(renderer, self);
    const Size& size = getContentSize();
    // The size test also protects the divisions by size.width below.
    if (!m_texture || self.opacity == 0 || m_percent <= 0 || size.width <= 0 || size.height <= 0) return;
    const float fraction = m_percent / 100.0f;
    const Size texels = m_texture->getContentSize();
    // The picture is stretched to the content size; the shown part keeps its place in it.
    const float left = m_direction == Direction::LEFT ? 0 : size.width * (1 - fraction);
    const float right = m_direction == Direction::LEFT ? size.width * fraction : size.width;
    const AffineTransform& t = self.transform;
    const Vec2 corners[4] = {t.apply({left, 0}), t.apply({right, 0}), t.apply({right, size.height}),
                             t.apply({left, size.height})};
    // Widget units become texture units: at 25 percent from the right, a 200 wide bar runs from
    // 150 to 200, which in a 100 wide texture is 75 to 100.
    const float texelLeft = texels.width * left / size.width;
    const Rect shown(texelLeft, 0, texels.width * (right - left) / size.width, texels.height);
    renderer.drawQuad(ShaderProgram::textureToDraw(m_texture, getShaderProgram()), corners, shown,
                      Color4B(self.color, self.opacity));
}

}  // namespace engine
