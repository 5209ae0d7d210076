/*
 * Shows text as a widget by keeping one Label and the widget's size in step. While adapting, the
 * label has no fixed box and the widget takes the label's size; otherwise the widget's size is
 * given and becomes the label's box. Setters that can change the measured text end in textChanged,
 * which picks the direction, while colour and alignment go straight to the label.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"

namespace engine {
namespace {
constexpr const char* kDefaultFont = "res/Font/Roboto-Regular.ttf";
}

Text* Text::create() {
    auto* text = new Text();
    return autoreleaseIfInitialised(text, text->init());
}

Text* Text::create(const std::string& string, const std::string& font, float fontSize) {
    Text* text = create();
    if (!text) return nullptr;
    // Font and size are set on the label directly, so the widget is measured once, in setString,
    // instead of after each step.
    text->m_label->setFont(font);
    text->m_label->setFontSize(fontSize);
    text->setString(string);
    return text;
}

bool Text::init() {
    if (!Widget::init()) return false;
    m_label = Label::createWithTTF("", kDefaultFont, 24, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!m_label) return false;
    m_label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addPart(m_label);
    textChanged();
    return true;
}

void Text::textChanged() {
    if (isIgnoreContentAdaptWithSize())
        adaptSizeTo(m_label->getContentSize());
    else
        onSizeChanged();
}

void Text::setString(const std::string& text) {
    m_label->setString(text);
    textChanged();
}

const std::string& Text::getString() const { return m_label->getString(); }

void Text::setFontName(const std::string& font) {
    m_label->setFont(font);
    textChanged();
}

const std::string& Text::getFontName() const { return m_label->getFont(); }

void Text::setFontSize(float size) {
    m_label->setFontSize(size);
    textChanged();
}

float Text::getFontSize() const { return m_label->getFontSize(); }

void Text::setTextColor(const Color4B& color) { m_label->setTextColor(color); }

const Color4B& Text::getTextColor() const { return m_label->getTextColor(); }

void Text::enableOutline(const Color4B& color, int width) {
    m_label->enableOutline(color, width);
    textChanged();
}

void Text::disableEffect() {
    m_label->disableEffect();
    textChanged();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { m_label->setHorizontalAlignment(alignment); }

TextHAlignment Text::getTextHorizontalAlignment() const { return m_label->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { m_label->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return m_label->getVerticalAlignment(); }

void Text::setTextAreaSize(const Size& size) {
    // Adapting has to be off for onSizeChanged to hand the new size to the label as its box.
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    if (ignore) {
        // The box is removed before measuring; otherwise the label would be measured within its
        // old box and not at the text's own size.
        m_label->setDimensions(0, 0);
        adaptSizeTo(m_label->getContentSize());
    } else {
        onSizeChanged();
    }
}

void Text::onSizeChanged() {
    // A size change can come before init has made the label.
    if (!m_label) return;
    const Size& size = getContentSize();
    // An unchanged box is not set again, which spares the label a needless layout. While adapting,
    // the label keeps its zero dimensions.
    if (!isIgnoreContentAdaptWithSize() && !(m_label->getDimensions() == size))
        m_label->setDimensions(size.width, size.height);
    // The label is anchored at its middle, so half the size centres it: 200 by 40 puts it at 100,
    // 20.
    m_label->setPosition(size.width * 0.5f, size.height * 0.5f);
}

}  // namespace engine
