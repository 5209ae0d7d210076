#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "plugins/ads/AdPresenter.h"

namespace engine {
class EventListenerTouchOneByOne;
class Node;
}  // namespace engine

namespace plugins {

// Draws the stand-in ads over whatever scene runs: the banner as a dark strip at the bottom
// edge, the others as a card over a dimmed screen. The ads take touches before the game: a
// card takes every touch while it is up, the strip the touches that land on it. Make it and
// drop it while the director lives.
class AdScreenPresenter : public AdPresenter {
public:
    static constexpr float kStripWidth = 640.0f;
    static constexpr float kStripHeight = 50.0f;
    static constexpr float kCardWidth = 640.0f;
    static constexpr float kCardHeight = 360.0f;
    static constexpr int kStripZOrder = 100000;

    AdScreenPresenter();
    ~AdScreenPresenter() override;
    AdScreenPresenter(const AdScreenPresenter&) = delete;
    AdScreenPresenter& operator=(const AdScreenPresenter&) = delete;

    void showStrip(const std::string& title, std::function<void()> onClick) override;
    void hideStrip() override;
    CardId showCard(const std::string& title, const std::string& detail, std::function<void()> onClick) override;
    void hideCard(CardId card) override;

    engine::Node* getStrip() const { return m_strip.get(); }
    // The card on top, or null.
    engine::Node* getTopCard() const { return m_cards.empty() ? nullptr : m_cards.back().node.get(); }
    size_t getCardCount() const { return m_cards.size(); }

private:
    struct Card {
        CardId id;
        engine::RefPtr<engine::Node> node;
        std::function<void()> onClick;
    };
    void ensureListening();
    void putOnStage(engine::Node* node, int zOrder);
    void keepOnStage();
    bool onTouchBegan(const engine::Vec2& location);
    void onTouchEnded(const engine::Vec2& location);
    bool onStrip(const engine::Vec2& location) const;

    engine::RefPtr<engine::Node> m_strip;
    std::function<void()> m_stripClick;
    std::vector<Card> m_cards;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
    CardId m_nextCard = 1;
    bool m_touchOnStrip = false;
};

}  // namespace plugins
