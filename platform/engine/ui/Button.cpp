/*
 * Draws a button as three stacked pictures, for the normal, pressed and disabled states, with a
 * title above them. Each load method records file names and calls loadState, which replaces one
 * picture and then runs onSizeChanged. That lays out the parts and ends in updateShownState, which
 * shows one picture and sets the scales. State indices are 0 normal, 1 pressed and 2 disabled
 * throughout.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {
constexpr const char* kDefaultFont = "res/Font/Roboto-Regular.ttf";
}

Button* Button::create() {
    auto* button = new Button();
    return autoreleaseIfInitialised(button, button->init());
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
    Button* button = create();
    if (button) button->loadTextures(normalImage, pressedImage, disabledImage);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    // The title must exist before loadState runs, because that takes it out and adds it back on
    // top.
    m_title = Label::createWithTTF("", kDefaultFont, 24);
    if (!m_title) return false;
    m_title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    for (int state = 0; state < 3; ++state) loadState(state, "");
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    m_files[0] = normal;
    m_files[1] = pressed;
    m_files[2] = disabled;
    for (int state = 0; state < 3; ++state) loadState(state, m_files[state]);
}

void Button::loadTextureNormal(const std::string& file) {
    m_files[0] = file;
    // All three are reloaded because the other states may be borrowing the normal picture.
    for (int state = 0; state < 3; ++state) loadState(state, m_files[state]);
}

void Button::loadTexturePressed(const std::string& file) {
    m_files[1] = file;
    loadState(1, file);
}

void Button::loadTextureDisabled(const std::string& file) {
    m_files[2] = file;
    loadState(2, file);
}

void Button::setScale9Enabled(bool enabled) {
    if (enabled == m_scale9) return;
    m_scale9 = enabled;
    // The scale-9 flag decides which kind of node loadState creates, so existing pictures have to
    // be rebuilt.
    for (int state = 0; state < 3; ++state) loadState(state, m_files[state]);
}

void Button::setCapInsets(float left, float top, float right, float bottom) {
    m_insets[0] = left, m_insets[1] = top, m_insets[2] = right, m_insets[3] = bottom;
    // Remembers that insets were given, so that pictures loaded later receive them too.
    m_hasInsets = true;
    for (Node* renderer : m_renderers)
        if (auto* slices = dynamic_cast<NineSliceSprite*>(renderer)) slices->setInsets(left, top, right, bottom);
}

// A state without its own picture shows the normal one.
void Button::loadState(int state, const std::string& requested) {
    const std::string& file = requested.empty() ? m_files[0] : requested;
    Texture2D* texture = nullptr;
    if (!file.empty()) {
        texture = TextureCache::getInstance()->addImage(file);
        // Only a missing normal picture is logged; the other states fall back to the normal one
        // below.
        if (!texture && state == 0) ENGINE_LOG("button picture %s cannot be loaded", file.c_str());
    }
    if (!texture && state != 0 && !m_files[0].empty()) texture = TextureCache::getInstance()->addImage(m_files[0]);
    Node* renderer = nullptr;
    if (m_scale9 && texture) {
        auto* slices = NineSliceSprite::createWithTexture(texture);
        if (slices && m_hasInsets) slices->setInsets(m_insets[0], m_insets[1], m_insets[2], m_insets[3]);
        renderer = slices;
    } else {
        renderer = texture ? Sprite::createWithTexture(texture) : Sprite::create();
    }
    if (m_renderers[state]) removePart(m_renderers[state]);
    removePart(m_title);
    m_renderers[state] = renderer;
    m_textureSizes[state] = texture ? texture->getContentSize() : Size::ZERO;
    renderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addPart(renderer);
    addPart(m_title);  // the title stays on top of the pictures
    // Only the normal picture influences the button's size; the others are fitted to it.
    if (state == 0) adaptSizeTo(m_textureSizes[0]);
    // Called directly so that the new picture is placed, scaled and shown or hidden even if the
    // size did not change.
    onSizeChanged();
}

void Button::onSizeChanged() {
    const Size& size = getContentSize();
    const Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    for (int state = 0; state < 3; ++state) {
        Node* renderer = m_renderers[state];
        if (!renderer) continue;
        renderer->setPosition(centre);
        if (dynamic_cast<NineSliceSprite*>(renderer)) {
            renderer->setContentSize(size);
        }
    }
    if (m_title) {
        // Keeps the title's offset from the centre. If the centre moves from (50, 20) to (100,
        // 20), a title at (50, 30) goes to (100, 30).
        m_title->setPosition(m_title->getPosition() - m_titleCentre + centre);
        m_titleCentre = centre;
    }
    updateShownState();
}

// Disabled takes precedence over highlighted.
int Button::getShownState() const {
    if (!isEnabled()) return 2;
    return isHighlighted() ? 1 : 0;
}

void Button::updateShownState() {
    const int shown = getShownState();
    const float zoom = shown == 1 && m_pressedActionEnabled ? 1.0f + m_zoomScale : 1.0f;
    const Size& size = getContentSize();
    for (int state = 0; state < 3; ++state) {
        Node* renderer = m_renderers[state];
        if (!renderer) continue;
        renderer->setVisible(state == shown);
        const Size& natural = m_textureSizes[state];
        // Nine-slice pictures already have the button's size as content size, so they take only
        // the zoom. Plain pictures are stretched by scale: 100 wide in a button of 200 with zoom
        // 1.1 gives 2.2. The size test also prevents division by zero when no picture is loaded.
        if (dynamic_cast<NineSliceSprite*>(renderer) || natural.width <= 0 || natural.height <= 0)
            renderer->setScale(zoom);
        else
            renderer->setScale(zoom * size.width / natural.width, zoom * size.height / natural.height);
    }
    if (m_title) m_title->setScale(zoom);
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    updateShownState();
}

void Button::setHighlighted(bool highlighted) {
    Widget::setHighlighted(highlighted);
    updateShownState();
}

void Button::setPressedActionEnabled(bool enabled) {
    m_pressedActionEnabled = enabled;
    updateShownState();
}

void Button::setTitleText(const std::string& text) { m_title->setString(text); }
std::string Button::getTitleText() const { return m_title->getString(); }
void Button::setTitleFontName(const std::string& font) { m_title->setFont(font); }
std::string Button::getTitleFontName() const { return m_title->getFont(); }
void Button::setTitleFontSize(float size) { m_title->setFontSize(size); }
float Button::getTitleFontSize() const { return m_title->getFontSize(); }
void Button::setTitleColor(const Color3B& color) { m_title->setTextColor(Color4B(color)); }
// The label's alpha is dropped, as the result has only three channels.
Color3B Button::getTitleColor() const {
    const Color4B& color = m_title->getTextColor();
    return {color.r, color.g, color.b};
}

}  // namespace engine
