#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

// A bar with a thumb the player drags; the percentage follows the thumb along the width.
// An optional progress picture fills the bar up to the thumb.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    static Slider* create(const std::string& barImage, const std::string& thumbImage);
    bool init() override;

    void loadBarTexture(const std::string& file);
    void loadProgressBarTexture(const std::string& file);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    // Kept within 0..100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;

protected:
    Slider() = default;
    void onSizeChanged() override;

private:
    void followTouch(const Vec2& worldPoint);
    void updateThumb();
    static Sprite* replace(Sprite* old, const std::string& file);

    Sprite* m_bar = nullptr;
    Sprite* m_progress = nullptr;
    Size m_progressSize;
    Sprite* m_thumbs[3] = {nullptr, nullptr, nullptr};
    float m_percent = 0;
    EventCallback m_eventCallback;
};

}  // namespace engine
