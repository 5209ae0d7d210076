#pragma once
#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

// A text label as a widget. Without a given size the content size is the text's; with one
// (ignoreContentAdaptWithSize(false) and setContentSize) the text is laid out and aligned in it.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& font);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void enableOutline(const Color4B& color, int width = 1);
    void disableEffect();
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    // Lays the text out in this box (it stops adapting the size to the text).
    void setTextAreaSize(const Size& size);
    void ignoreContentAdaptWithSize(bool ignore) override;
    Label* getVirtualRenderer() const { return m_label; }

protected:
    Text() = default;
    void onSizeChanged() override;

private:
    void textChanged();

    Label* m_label = nullptr;
};

}  // namespace engine
