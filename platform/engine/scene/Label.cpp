/*
 * Turns text and a style into one texture and draws that texture as a single quad. Setters change
 * the stored text or style and then call updateTexture, which renders the picture again and sets
 * the content size from it. Text colour and outline are part of the rendered picture, while the
 * node's colour and opacity are applied at draw time, so fading a label needs no new rendering.
 */
#include "engine/scene/Label.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
constexpr const char* kDefaultFont = "res/Font/Roboto-Regular.ttf";

// Colours and outline are left at the defaults of TextStyle; callers change them later through the
// setters.
TextStyle makeStyle(const std::string& font, float size, const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    TextStyle style;
    style.font = font;
    style.fontSize = size;
    style.dimensions = dimensions;
    style.hAlignment = h;
    style.vAlignment = v;
    return style;
}
}  // namespace

Label* Label::create() {
    auto* label = new Label();
    return autoreleaseIfInitialised(label, label->init());
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    return autoreleaseIfInitialised(
        label, label->initWithStyle(text, makeStyle(fontFile, fontSize, dimensions, hAlignment, vAlignment)));
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithTTF(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

Label::~Label() {
    if (m_texture) m_texture->release();
}

// Renders nothing, so a label from create() has no texture and draws nothing until a setter calls
// updateTexture.
bool Label::init() {
    m_style.font = kDefaultFont;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return Node::init();
}

bool Label::initWithStyle(const std::string& text, const TextStyle& style) {
    if (!init()) return false;
    // The whole style is replaced, including the font that init() chose, so the empty name has to
    // be checked again here.
    m_style = style;
    if (m_style.font.empty()) m_style.font = kDefaultFont;
    m_text = text;
    updateTexture();
    return true;
}

void Label::setString(const std::string& text) {
    // Rendering is the costly step, so setting the same text every frame costs just a comparison.
    if (text == m_text) return;
    m_text = text;
    updateTexture();
}

void Label::setFont(const std::string& font) {
    m_style.font = font.empty() ? kDefaultFont : font;
    updateTexture();
}

void Label::setFontSize(float size) {
    m_style.fontSize = size;
    updateTexture();
}

void Label::setTextColor(const Color4B& color) {
    if (color == m_style.textColor) return;
    m_style.textColor = color;
    updateTexture();
}

void Label::enableOutline(const Color4B& color, int width) {
    m_style.outlineColor = color;
    // A negative width becomes 1 and 0 means no outline: -1 gives 1, 0 stays 0, 3 stays 3.
    m_style.outlineWidth = width < 0 ? 1 : width;
    updateTexture();
}

void Label::disableEffect() {
    m_style.outlineWidth = 0;
    updateTexture();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    m_style.hAlignment = alignment;
    updateTexture();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    m_style.vAlignment = alignment;
    updateTexture();
}

// Sets both before rendering, so one picture is made instead of the two that separate calls would
// make.
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    m_style.hAlignment = h;
    m_style.vAlignment = v;
    updateTexture();
}

void Label::setDimensions(float width, float height) {
    m_style.dimensions = Size(width, height);
    updateTexture();
}

void Label::updateTexture() {
    Texture2D* texture = Texture2D::createWithImage(TextRenderer::render(m_text, m_style));
    // The label holds its own reference. The new texture is retained before the old one is
    // released, so the order holds even if both are the same object.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    if (m_texture)
        setContentSize(m_texture->getContentSize());
    else
        setContentSize(m_style.dimensions);
}

void Label::draw(Renderer& renderer, const VisitState& self) {
    if (!m_texture || self.opacity == 0) return;
    const Size size = m_texture->getContentSize();
    const AffineTransform& t = self.transform;
    // Corners run from the lower left counter-clockwise. They use the texture's size, so a content
    // size set from outside does not stretch the text.
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({size.width, size.height}),
                             t.apply({0, size.height})};
    renderer.drawQuad(ShaderProgram::textureToDraw(m_texture, getShaderProgram()), corners, Rect(Vec2::ZERO, size),
                      Color4B(self.color, self.opacity));
}

}  // namespace engine
