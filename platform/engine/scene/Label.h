#pragma once
#include <string>

#include "engine/render/TextStyle.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A line (or box) of text drawn with a TrueType font. The content size follows the text at
// once after every change. A family name such as "Arial" maps to the shipped font.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;
    bool init() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFont(const std::string& font);
    // The file or family name the label was given.
    const std::string& getFont() const { return m_style.font; }
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_style.textColor; }
    void enableOutline(const Color4B& color, int width = 1);
    void disableEffect();
    int getOutlineSize() const { return m_style.outlineWidth; }
    const Color4B& getOutlineColor() const { return m_style.outlineColor; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_style.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_style.vAlignment; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_style.dimensions; }

    // The rendered text (null for an empty text or an unusable font).
    Texture2D* getTexture() const { return m_texture; }

    void draw(Renderer& renderer, const VisitState& self) override;

protected:
    Label() = default;
    bool initWithStyle(const std::string& text, const TextStyle& style);

private:
    void updateTexture();

    std::string m_text;
    TextStyle m_style;
    Texture2D* m_texture = nullptr;
};

}  // namespace engine
