/*
 * A one-label text input that gets the keyboard by touch and edits UTF-8 text by whole characters.
 * The real text, the placeholder and the password flag are kept apart from what the label shows;
 * refresh derives the shown string and colour from them, so changes to them end there.
 * attachWithIME and detachWithIME bracket the time the field has the keyboard, during which a
 * listener watches for touches outside. The event callback runs as the last step of attaching,
 * detaching, inserting and deleting.
 */
#include "engine/ui/TextField.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/ui/TextInputRouter.h"

namespace engine {
namespace {
constexpr const char* kDefaultFont = "res/Font/Roboto-Regular.ttf";
// Heard before every node listener, so a touch anywhere can take the keyboard away.
constexpr int kOutsideTouchPriority = -1000;

// UTF-8 marks the second and later bytes of a character with the top bits 10: 0xA9 masked gives
// 0x80, while the letter a, 0x61, gives 0x40.
bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

TextField* TextField::create() {
    auto* field = new TextField();
    return autoreleaseIfInitialised(field, field->init());
}

TextField* TextField::create(const std::string& placeholder, const std::string& font, float fontSize) {
    TextField* field = create();
    if (!field) return nullptr;
    // Set on the label directly, so that the field is refreshed once, by setPlaceHolder.
    field->m_label->setFont(font);
    field->m_label->setFontSize(fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    m_label = Label::createWithTTF("", kDefaultFont, 24, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!m_label) return false;
    m_label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addPart(m_label);
    setTouchEnabled(true);
    refresh();
    return true;
}

TextField::~TextField() {
    // The router is told, but no event is sent: a callback must not receive a field that is being
    // destroyed.
    if (m_attached) TextInputRouter::detached(this);
    if (m_outsideListener) {
        // The listener captures this field's raw pointer and must not outlive it.
        // getInstanceIfCreated keeps a late destruction, during shutdown, from creating a new
        // Director.
        if (Director* director = Director::getInstanceIfCreated())
            director->getEventDispatcher()->removeEventListener(m_outsideListener);
        m_outsideListener->release();
    }
}

// Counts the bytes that begin a character, so "né" is 2 although it takes three bytes.
size_t TextField::characterCount(const std::string& utf8) {
    size_t count = 0;
    for (unsigned char byte : utf8)
        if (!isContinuationByte(byte)) ++count;
    return count;
}

void TextField::refresh() {
    const bool empty = m_text.empty();
    std::string shown = m_text;
    if (m_password && !empty) {
        shown.clear();
        // One bullet for each character, not each byte, so the mask has the length the user typed.
        for (size_t i = 0; i < characterCount(m_text); ++i) shown += "\xE2\x80\xA2";  // a bullet
    }
    m_label->setString(empty ? m_placeholder : shown);
    m_label->setTextColor(empty ? m_placeholderColor : m_textColor);
    if (isIgnoreContentAdaptWithSize())
        adaptSizeTo(m_label->getContentSize());
    else
        onSizeChanged();
}

void TextField::setString(const std::string& text) {
    m_text = text;
    if (m_maxLength > 0) {
        std::string cut;
        size_t count = 0;
        // The limit is tested only at a byte that begins a character, so the cut never splits one.
        // With a limit of 3, "añbc" stops at c and leaves "añb", four bytes long. A limit of zero
        // or less means none.
        for (size_t i = 0; i < text.size(); ++i) {
            if (!isContinuationByte(static_cast<unsigned char>(text[i])) && ++count > static_cast<size_t>(m_maxLength))
                break;
            cut += text[i];
        }
        m_text = cut;
    }
    refresh();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    m_placeholder = placeholder;
    refresh();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    m_placeholderColor = color;
    refresh();
}

void TextField::setTextColor(const Color4B& color) {
    // The label is not coloured directly, because it must keep the placeholder colour while the
    // field is empty.
    m_textColor = color;
    refresh();
}

void TextField::setFontName(const std::string& font) {
    m_label->setFont(font);
    refresh();
}

void TextField::setFontSize(float size) {
    m_label->setFontSize(size);
    refresh();
}

void TextField::setPasswordEnabled(bool enabled) {
    m_password = enabled;
    refresh();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) { m_label->setHorizontalAlignment(alignment); }

void TextField::setTextVerticalAlignment(TextVAlignment alignment) { m_label->setVerticalAlignment(alignment); }

void TextField::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    // Drops the fixed box first, so that refresh measures the text at its own size.
    if (ignore) m_label->setDimensions(0, 0);
    refresh();
}

void TextField::onSizeChanged() {
    if (!m_label) return;
    const Size& size = getContentSize();
    if (!isIgnoreContentAdaptWithSize() && !(m_label->getDimensions() == size))
        m_label->setDimensions(size.width, size.height);
    m_label->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void TextField::notify(EventType type) {
    if (!m_eventCallback) return;
    // The callback may release the field or install another callback; the reference and the copy
    // last until it returns.
    RefPtr<TextField> keepAlive(this);
    const EventCallback callback = m_eventCallback;
    callback(this, type);
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    // Lifting the finger outside the field, or on a disabled one, does not bring up the keyboard.
    if (isEnabled() && isTouchInside(touch->getLocation())) attachWithIME();
}

void TextField::attachWithIME() {
    if (m_attached) return;
    // Set before the router is called, so a nested attach returns at the check above.
    m_attached = true;
    TextInputRouter::attached(this);
    if (!m_outsideListener) {
        m_outsideListener = EventListenerTouchOneByOne::create();
        // The member is a raw pointer and needs its own reference; detachWithIME or the destructor
        // gives it back.
        m_outsideListener->retain();
        m_outsideListener->onTouchBegan = [this](Touch* touch, Event*) {
            if (!isTouchInside(touch->getLocation())) detachWithIME();
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_outsideListener,
                                                                                         kOutsideTouchPriority);
    }
    notify(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!m_attached) return;
    // Cleared first, so a detach called again from the router or the callback does nothing and the
    // event is sent once.
    m_attached = false;
    if (m_outsideListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_outsideListener);
        m_outsideListener->release();
        m_outsideListener = nullptr;
    }
    TextInputRouter::detached(this);
    // Sent last, when the listener is gone and the router informed, so the callback may attach the
    // field again.
    notify(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& utf8) {
    if (utf8.empty()) return;
    // A full field ignores the input and sends no event. If only part of it fits, setString cuts
    // the rest: with a limit of 5, "abcd" plus "xyz" becomes "abcdx", and the event is sent.
    if (m_maxLength > 0 && characterCount(m_text) >= static_cast<size_t>(m_maxLength)) return;
    setString(m_text + utf8);
    notify(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (m_text.empty()) return;
    // Steps back from the last byte to the one that begins the character, then erases from there.
    // For "né" the index goes from 2 to 1 and both bytes of the é are removed.
    size_t end = m_text.size() - 1;
    while (end > 0 && isContinuationByte(static_cast<unsigned char>(m_text[end]))) --end;
    m_text.erase(end);
    refresh();
    notify(EventType::DELETE_BACKWARD);
}

}  // namespace engine
