/*
 * Declares a text control that keeps the text, the placeholder and a colour for each, and exposes
 * one Label as its renderer. Keyboard input reaches it from TextInputRouter, which calls
 * insertText and deleteBackward on the attached field, and detachWithIME when another field takes
 * over. Touch handling, sizing and drawing of parts come from Widget.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Widget.h"

namespace engine {

class EventListenerTouchOneByOne;
class Label;

// An editable line of text. A touch released on it attaches it to the keyboard (typed text
// then arrives through TextInputRouter); a touch that begins anywhere else, or
// detachWithIME, detaches it. Shows the placeholder while empty.
class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& font, float fontSize);
    bool init() override;
    ~TextField() override;

    void setString(const std::string& text);
    // The reference points into the field, so copy the text before anything that may edit or
    // destroy the field.
    const std::string& getString() const { return m_text; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color);
    void setFontName(const std::string& font);
    void setFontSize(float size);
    // In characters; 0 (the default) for no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    int getMaxLength() const { return m_maxLength; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return m_password; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    void ignoreContentAdaptWithSize(bool ignore) override;

    // There is one callback slot: a second call replaces the first, and an empty callback clears
    // it.
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return m_attached; }
    void insertText(const std::string& utf8);
    void deleteBackward();

    Label* getVirtualRenderer() const { return m_label; }
    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    TextField() = default;
    // Widget calls this from both setContentSize and adaptSizeTo, so an implementation that called
    // either of them unconditionally would recurse.
    void onSizeChanged() override;

private:
    void refresh();
    void notify(EventType type);
    static size_t characterCount(const std::string& utf8);

    Label* m_label = nullptr;
    std::string m_text;
    std::string m_placeholder;
    Color4B m_textColor = Color4B::WHITE;
    Color4B m_placeholderColor{166, 166, 166, 255};
    int m_maxLength = 0;
    bool m_password = false;
    // The field's own half of a state that TextInputRouter also holds as a pointer; the two have
    // to change together.
    bool m_attached = false;
    EventListenerTouchOneByOne* m_outsideListener = nullptr;
    EventCallback m_eventCallback;
};

}  // namespace engine
