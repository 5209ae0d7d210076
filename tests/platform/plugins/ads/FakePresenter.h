/*
 * Stands in for the screen: it stores titles and click handlers instead of drawing, and a test
 * calls the handlers itself.
 */
#pragma once
#include <functional>
#include <map>
#include <string>

#include "plugins/ads/AdPresenter.h"

// Remembers what the ads put on screen and lets a test click it.
class FakePresenter : public plugins::AdPresenter {
public:
    bool stripShown = false;
    std::string stripTitle;
    std::function<void()> stripClick;
    std::map<CardId, std::string> cards;
    std::map<CardId, std::function<void()>> cardClicks;

    void showStrip(const std::string& title, std::function<void()> onClick) override {
        stripShown = true;
        stripTitle = title;
        stripClick = std::move(onClick);
    }
    void hideStrip() override { stripShown = false; }
    CardId showCard(const std::string& title, const std::string&, std::function<void()> onClick) override {
        const CardId id = m_next++;
        cards[id] = title;
        cardClicks[id] = std::move(onClick);
        return id;
    }
    void hideCard(CardId card) override {
        cards.erase(card);
        cardClicks.erase(card);
    }
    // Clicks the card lying on top.
    void clickTopCard() {
        if (cardClicks.empty()) return;
        // Copied because the click may lead to hideCard(), which erases the stored function while
        // it would still be running.
        auto click = cardClicks.rbegin()->second;
        click();
    }

private:
    // Ids only grow, so the map's last entry is the newest card, the one on top.
    CardId m_next = 1;
};
