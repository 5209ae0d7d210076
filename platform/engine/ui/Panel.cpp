/*
 * Draws a container in layers: the fill colour first, then what Widget draws, with an optional
 * clip around the whole visit. The background picture is a part that rebuildBackground replaces
 * whenever its file or slicing changes, and onSizeChanged fits it to the panel. fillRect serves
 * both the visible fill and the clip shape, so the two cover the same rectangle.
 */
#include "engine/ui/Panel.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Vertex.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

namespace engine {

Panel* Panel::create() {
    auto* panel = new Panel();
    return autoreleaseIfInitialised(panel, panel->init());
}

bool Panel::init() {
    if (!Widget::init()) return false;
    // The origin is the lower left corner, matching the default anchor that ScreenFileParser gives
    // panels.
    setAnchorPoint(Vec2::ZERO);
    ignoreContentAdaptWithSize(false);
    return true;
}

void Panel::setBackgroundImage(const std::string& file) {
    m_backgroundFile = file;
    rebuildBackground();
}

void Panel::setBackgroundImageScale9Enabled(bool enabled) {
    m_backgroundScale9 = enabled;
    rebuildBackground();
}

void Panel::setBackgroundImageCapInsets(float left, float top, float right, float bottom) {
    m_insets = std::array<float, 4>{left, top, right, bottom};
    if (auto* slices = dynamic_cast<NineSliceSprite*>(m_background)) slices->setInsets(left, top, right, bottom);
}

// A failed load leaves no background but keeps the file name, so the next call that rebuilds tries
// it again.
void Panel::rebuildBackground() {
    if (m_background) removePart(m_background);
    m_background = nullptr;
    if (m_backgroundFile.empty()) return;
    Texture2D* texture = TextureCache::getInstance()->addImage(m_backgroundFile);
    if (!texture) {
        ENGINE_LOG("panel background %s cannot be loaded", m_backgroundFile.c_str());
        return;
    }
    if (m_backgroundScale9) {
        auto* slices = NineSliceSprite::createWithTexture(texture);
        if (slices && m_insets) slices->setInsets((*m_insets)[0], (*m_insets)[1], (*m_insets)[2], (*m_insets)[3]);
        m_background = slices;
    } else {
        m_background = Sprite::createWithTexture(texture);
    }
    if (!m_background) return;
    m_background->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addPart(m_background);
    // A new part has neither position nor scale for the current size yet, and the panel's own size
    // has not changed, so the fit is run by hand.
    onSizeChanged();
}

void Panel::onSizeChanged() {
    if (!m_background) return;
    const Size& size = getContentSize();
    m_background->setPosition(size.width * 0.5f, size.height * 0.5f);
    if (dynamic_cast<NineSliceSprite*>(m_background)) {
        m_background->setContentSize(size);
    } else {
        // The cast holds because rebuildBackground makes either a NineSliceSprite, handled above,
        // or a Sprite.
        const Size natural = static_cast<Sprite*>(m_background)->getTextureRect().size;
        if (natural.width > 0 && natural.height > 0)
            m_background->setScale(size.width / natural.width, size.height / natural.height);
    }
}

void Panel::fillRect(Renderer& renderer, const VisitState& self, const Color4B& color) const {
    const Size& size = getContentSize();
    // The corners pass through the node's transform, so a rotated or scaled panel gets a matching
    // fill and clip shape.
    const Vec2 corners[4] = {self.transform.apply({0, 0}), self.transform.apply({size.width, 0}),
                             self.transform.apply({size.width, size.height}), self.transform.apply({0, size.height})};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], color, Vec2()};
    // Two triangles share the diagonal from corner 0 to corner 2; no texture is bound, so the
    // vertex colour alone counts.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, vertices, 4, indices, 6);
}

void Panel::draw(Renderer& renderer, const VisitState& self) {
    if (m_backgroundColor && self.opacity > 0) {
        Color4B color = *m_backgroundColor;
        color.r = static_cast<uint8_t>(color.r * self.color.r / 255);
        color.g = static_cast<uint8_t>(color.g * self.color.g / 255);
        color.b = static_cast<uint8_t>(color.b * self.color.b / 255);
        // Products are computed as int before the division, so they do not wrap: alpha 128 at
        // opacity 128 gives 16384 / 255 = 64.
        color.a = static_cast<uint8_t>(color.a * self.opacity / 255);
        fillRect(renderer, self, color);
    }
    Widget::draw(renderer, self);
}

void Panel::visit(Renderer& renderer, const VisitState& parent) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Widget::visit(renderer, parent);
        return;
    }
    const VisitState self = selfState(parent);
    renderer.beginClip(false, 1.0f);
    // The rectangle drawn between beginClip and beginClipContent is the clip shape, not a visible
    // fill; the panel's content follows it and must be closed by endClip.
    fillRect(renderer, self, Color4B::WHITE);
    renderer.beginClipContent();
    visitChildren(renderer, self, true);
    renderer.endClip();
}

}  // namespace engine
