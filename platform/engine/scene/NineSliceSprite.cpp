/*
 * Draws a texture as a grid of three by three quads that fills the content size. The cap insets
 * split the picture, draw() works out matching grid lines in node space and in texels, and each
 * cell becomes one quad. The node holds a reference to its texture, exchanged in replaceTexture.
 * Insets depend on the picture's size, so the texture has to be set before them.
 */
#include "engine/scene/NineSliceSprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

NineSliceSprite* NineSliceSprite::create(const std::string& filename) { return create(filename, Rect::ZERO); }

NineSliceSprite* NineSliceSprite::create(const std::string& filename, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture ? createWithTexture(texture, capInsets) : nullptr;
}

NineSliceSprite* NineSliceSprite::createWithTexture(Texture2D* texture, const Rect& capInsets) {
    auto* sprite = new NineSliceSprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithTexture(texture, capInsets));
}

NineSliceSprite::~NineSliceSprite() {
    if (m_texture) m_texture->release();
}

bool NineSliceSprite::initWithTexture(Texture2D* texture, const Rect& capInsets) {
    if (!texture || !Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    replaceTexture(texture);
    // Comes after replaceTexture because empty insets are replaced by thirds of the current
    // texture.
    setCapInsets(capInsets);
    setContentSize(texture->getContentSize());
    return true;
}

void NineSliceSprite::replaceTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

void NineSliceSprite::setTexture(const std::string& filename) {
    // A file that fails to load leaves the present picture in place.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(filename)) setTexture(texture);
}

// Changes the picture but not the content size, so the node keeps its place in a layout.
void NineSliceSprite::setTexture(Texture2D* texture) {
    replaceTexture(texture);
    setCapInsets(m_capInsets);
}

Size NineSliceSprite::getOriginalSize() const { return m_texture ? m_texture->getContentSize() : Size::ZERO; }

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    const Size original = getOriginalSize();
    // An empty centre selects the middle third: a 90 x 60 picture gets the rectangle (30, 20, 30,
    // 20).
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0)
        m_capInsets = Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
    else
        m_capInsets = capInsets;
}

// Converts borders to a centre rectangle: on a 90 x 60 picture, 10, 5, 20, 15 give (10, 5, 60,
// 40). Borders that use up a whole side leave a centre of 0, and setCapInsets then falls back to
// thirds.
void NineSliceSprite::setInsets(float left, float top, float right, float bottom) {
    const Size original = getOriginalSize();
    setCapInsets(
        Rect(left, top, std::max(0.0f, original.width - left - right), std::max(0.0f, original.height - top - bottom)));
}

void NineSliceSprite::draw(Renderer& renderer, const VisitState& self) {
    if (!m_texture || self.opacity == 0) return;
    const Size original = getOriginalSize();
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const float left = m_capInsets.getMinX(), top = m_capInsets.getMinY();
    const float right = original.width - m_capInsets.getMaxX(), bottom = original.height - m_capInsets.getMaxY();
    // Borders shrink together when the node is smaller than they are.
    const float shrinkX = left + right > size.width ? size.width / (left + right) : 1.0f;
    // Borders of 20 and 20 in a node 20 high give 20 / 40 = 0.5, so each is drawn 10 high and
    // nothing is left for the middle row.
    const float shrinkY = top + bottom > size.height ? size.height / (top + bottom) : 1.0f;
    const float nodeX[4] = {0, left * shrinkX, size.width - right * shrinkX, size.width};
    const float nodeY[4] = {0, bottom * shrinkY, size.height - top * shrinkY, size.height};  // y up
    const float texX[4] = {0, left, original.width - right, original.width};
    // Row 0 is the bottom of the node and so takes the last texel rows: for a 60 high picture cut
    // in thirds the lines are 60, 40, 20, 0, and row 0 reads from 40 to 60.
    const float texY[4] = {original.height, original.height - bottom, top, 0};  // y down, matching nodeY
    Texture2D* texture = ShaderProgram::textureToDraw(m_texture, getShaderProgram());
    const Color4B color(self.color, self.opacity);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float x0 = nodeX[column], x1 = nodeX[column + 1];
            const float y0 = nodeY[row], y1 = nodeY[row + 1];
            const Rect texels(texX[column], texY[row + 1], texX[column + 1] - texX[column], texY[row] - texY[row + 1]);
            // Cells without area on screen or in the picture are left out, such as the middle row
            // of a node no higher than its borders.
            if (x1 - x0 <= 0 || y1 - y0 <= 0 || texels.size.width <= 0 || texels.size.height <= 0) continue;
            const AffineTransform& t = self.transform;
            const Vec2 corners[4] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x1, y1}), t.apply({x0, y1})};
            renderer.drawQuad(texture, corners, texels, color);
        }
    }
}

}  // namespace engine
