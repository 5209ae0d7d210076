/*
 * Draws a slider from a bar, a progress picture and one thumb for each of three states, and turns
 * touches into a percentage. The percentage, the size and the enabled and highlighted flags decide
 * the picture; updateThumb reads them and places the thumbs and progress anew, so a change to one
 * of them has to end there. Touches go through followTouch, which tells the listener, while
 * setPercent changes the value silently.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

Slider* Slider::create() {
    auto* slider = new Slider();
    return autoreleaseIfInitialised(slider, slider->init());
}

Slider* Slider::create(const std::string& barImage, const std::string& thumbImage) {
    Slider* slider = create();
    if (!slider) return nullptr;
    slider->loadBarTexture(barImage);
    slider->loadSlidBallTextures(thumbImage);
    return slider;
}

bool Slider::init() {
    if (!Widget::init()) return false;
    m_bar = Sprite::create();
    m_progress = Sprite::create();
    if (!m_bar || !m_progress) return false;
    addPart(m_bar);
    addPart(m_progress);
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    for (Sprite*& thumb : m_thumbs) {
        thumb = Sprite::create();
        if (!thumb) return false;
        addPart(thumb);
    }
    setTouchEnabled(true);
    updateThumb();
    return true;
}

// An empty name leaves the sprite as it is, and a failed load is only logged. The sprite is kept
// and returned in every case, so the member pointers stay valid.
Sprite* Slider::replace(Sprite* old, const std::string& file) {
    if (!file.empty()) {
        old->setTexture(file);
        if (!old->getTexture()) ENGINE_LOG("slider picture %s cannot be loaded", file.c_str());
    }
    return old;
}

void Slider::loadBarTexture(const std::string& file) {
    replace(m_bar, file);
    adaptSizeTo(m_bar->getContentSize());
}

void Slider::loadProgressBarTexture(const std::string& file) {
    replace(m_progress, file);
    // The full picture size is remembered here because updateThumb cuts the sprite's texture
    // rectangle down to the filled part, after which the sprite no longer tells it.
    m_progressSize = m_progress->getTexture() ? m_progress->getTexture()->getContentSize() : Size::ZERO;
    onSizeChanged();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    replace(m_thumbs[0], normal);
    replace(m_thumbs[1], pressed.empty() ? normal : pressed);
    replace(m_thumbs[2], disabled.empty() ? normal : disabled);
    updateThumb();
}

void Slider::setPercent(float percent) {
    m_percent = std::clamp(percent, 0.0f, 100.0f);
    updateThumb();
}

void Slider::onSizeChanged() {
    if (!m_bar) return;
    const Size& size = getContentSize();
    m_bar->setPosition(size.width * 0.5f, size.height * 0.5f);
    // Without a picture the size is zero and the scale is left alone, which avoids dividing by
    // zero. A 200 by 10 picture in a 300 by 20 slider is scaled by 1.5 and 2.
    const Size natural = m_bar->getTexture() ? m_bar->getTextureRect().size : Size::ZERO;
    if (natural.width > 0 && natural.height > 0)
        m_bar->setScale(size.width / natural.width, size.height / natural.height);
    updateThumb();
}

void Slider::updateThumb() {
    if (!m_bar) return;
    const Size& size = getContentSize();
    const float fraction = m_percent / 100.0f;
    // Disabled wins over highlighted, so a disabled slider shows thumb 2 even while pressed.
    const int shown = !isEnabled() ? 2 : (isHighlighted() ? 1 : 0);
    for (int state = 0; state < 3; ++state) {
        m_thumbs[state]->setVisible(state == shown);
        m_thumbs[state]->setPosition(size.width * fraction, size.height * 0.5f);
    }
    if (m_progress->getTexture() && m_progressSize.width > 0 && m_progressSize.height > 0) {
        // The left part of the progress picture, up to the thumb, stretched like the bar.
        m_progress->setTextureRect(Rect(0, 0, m_progressSize.width * fraction, m_progressSize.height));
        // Anchored at its left edge, the picture grows rightwards from x 0. At 40 percent, a
        // picture 100 wide in a slider 300 wide is cut to 40 and scaled by 3, ending at 120, just
        // where the thumb stands.
        m_progress->setAnchorPoint(Vec2(0, 0.5f));
        m_progress->setPosition(0, size.height * 0.5f);
        m_progress->setScale(size.width / m_progressSize.width, size.height / m_progressSize.height);
    }
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    followTouch(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    followTouch(touch->getLocation());
    Widget::onTouchMoved(touch, event);
    // Comes after the base handler, so the thumb stays in its pressed look during a drag whatever
    // that handler did to the highlight.
    setHighlighted(true);
}

void Slider::followTouch(const Vec2& worldPoint) {
    const float width = getContentSize().width;
    if (width <= 0) return;
    // In a slider 200 wide, a touch at local x 50 gives 25; one at x 230 gives 115 and is clamped
    // to 100.
    const float percent = std::clamp(convertToNodeSpace(worldPoint).x / width * 100.0f, 0.0f, 100.0f);
    // No event is sent for an unchanged value, so dragging on past the end reports 100 once.
    if (percent == m_percent) return;
    setPercent(percent);
    if (m_eventCallback) {
        // The listener may release the slider or replace the callback while it runs; the extra
        // reference and the copy keep both alive until it returns.
        RefPtr<Slider> keepAlive(this);
        const EventCallback callback = m_eventCallback;
        callback(this, EventType::ON_PERCENTAGE_CHANGED);
    }
}

void Slider::setHighlighted(bool highlighted) {
    Widget::setHighlighted(highlighted);
    updateThumb();
}

void Slider::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    updateThumb();
}

}  // namespace engine
