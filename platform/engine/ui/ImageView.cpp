/*
 * Keeps one drawing part, m_renderer, in step with the picture file and the nine-slice switch.
 * loadTexture and a changed switch both go through rebuildRenderer, which drops the old part,
 * fetches the texture from the cache and adds a new part. onSizeChanged then fits that part to the
 * content size, so it relies on m_renderer and m_textureSize belonging to the same picture.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

namespace engine {

ImageView* ImageView::create() {
    auto* view = new ImageView();
    return autoreleaseIfInitialised(view, view->init());
}

ImageView* ImageView::create(const std::string& imageFile) {
    ImageView* view = create();
    if (view) view->loadTexture(imageFile);
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    rebuildRenderer();
    return true;
}

void ImageView::loadTexture(const std::string& imageFile) {
    m_file = imageFile;
    rebuildRenderer();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled == m_scale9) return;
    m_scale9 = enabled;
    rebuildRenderer();
}

// The insets are stored as well as applied, because a later rebuild makes a new part that has to
// receive them again.
void ImageView::setCapInsets(float left, float top, float right, float bottom) {
    m_insets[0] = left, m_insets[1] = top, m_insets[2] = right, m_insets[3] = bottom;
    m_hasInsets = true;
    if (auto* slices = dynamic_cast<NineSliceSprite*>(m_renderer)) slices->setInsets(left, top, right, bottom);
}

void ImageView::rebuildRenderer() {
    if (m_renderer) removePart(m_renderer);
    m_renderer = nullptr;
    Texture2D* texture = nullptr;
    if (!m_file.empty()) {
        texture = TextureCache::getInstance()->addImage(m_file);
        if (!texture) ENGINE_LOG("image %s cannot be loaded", m_file.c_str());
    }
    m_textureSize = texture ? texture->getContentSize() : Size::ZERO;
    if (m_scale9 && texture) {
        auto* slices = NineSliceSprite::createWithTexture(texture);
        if (slices && m_hasInsets) slices->setInsets(m_insets[0], m_insets[1], m_insets[2], m_insets[3]);
        m_renderer = slices;
    } else {
        // Without a texture an empty sprite stands in, even when nine-slicing is on.
        m_renderer = texture ? Sprite::createWithTexture(texture) : Sprite::create();
    }
    if (m_renderer) {
        m_renderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        addPart(m_renderer);
    }
    // Comes last, when the new part and its texture size are both in place for the resize.
    adaptSizeTo(m_textureSize);
}

void ImageView::onSizeChanged() {
    if (!m_renderer) return;
    const Size& size = getContentSize();
    m_renderer->setPosition(size.width * 0.5f, size.height * 0.5f);
    if (dynamic_cast<NineSliceSprite*>(m_renderer)) {
        m_renderer->setContentSize(size);
        m_renderer->setScale(1.0f);
    } else if (m_textureSize.width > 0 && m_textureSize.height > 0) {
        // A 100 x 50 picture in a 200 x 50 widget gets scale 2 by 1; an empty picture is skipped
        // to avoid dividing by zero.
        m_renderer->setScale(size.width / m_textureSize.width, size.height / m_textureSize.height);
    }
}

}  // namespace engine
