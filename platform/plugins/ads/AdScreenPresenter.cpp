/*
 * Draws ad placeholders as engine nodes and turns touches into the callbacks passed in with them.
 * showStrip and showCard build the nodes, keep a reference to them, and then call ensureListening
 * and putOnStage; from then on the scheduled keepOnStage moves them whenever another scene runs.
 * m_cards runs from oldest to newest, so its last entry is the top card and the one that gets the
 * click. While any card is up, the strip gets none.
 */
#include "plugins/ads/AdScreenPresenter.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace plugins {
namespace {
constexpr int kTouchPriority = -1000;
constexpr const char* kStageKey = "plugins.ads.stage";
const engine::Color4B kStripColor(40, 40, 48, 235);
const engine::Color4B kDimColor(0, 0, 0, 170);
const engine::Color4B kCardColor(250, 246, 232, 255);
const engine::Color4B kInkColor(60, 40, 30, 255);
const engine::Color4B kAccentColor(235, 120, 40, 255);

// May return null, in which case the callers leave that text out and still show the ad.
engine::Label* label(const std::string& text, float size, const engine::Color4B& color) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size);
    if (label) label->setTextColor(color);
    return label;
}
}  // namespace

// The listener is only prepared here; ensureListening registers it with the first ad, so a
// presenter that has shown nothing takes no touches.
AdScreenPresenter::AdScreenPresenter() {
    m_listener = engine::EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch->getLocation());
    };
    m_listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch->getLocation()); };
}

AdScreenPresenter::~AdScreenPresenter() {
    if (m_strip) m_strip->removeFromParent();
    for (Card& card : m_cards) card.node->removeFromParent();
    // The touch listener and the scheduled function both call into this object, so they must be
    // gone before it is. A director that no longer exists is not created again for this.
    if (engine::Director* director = engine::Director::getInstanceIfCreated()) {
        if (m_listener->isRegistered()) director->getEventDispatcher()->removeEventListener(m_listener.get());
        director->getScheduler()->unscheduleAllForTarget(this);
    }
}

void AdScreenPresenter::ensureListening() {
    auto* director = engine::Director::getInstance();
    // Each new ad comes through here, so both steps first check whether they are already done.
    if (!m_listener->isRegistered())
        director->getEventDispatcher()->addEventListenerWithFixedPriority(m_listener.get(), kTouchPriority);
    // Scenes come and go under the ads; they move to the new one.
    if (!director->getScheduler()->isScheduled(kStageKey, this))
        director->getScheduler()->schedule([this](float) { keepOnStage(); }, this, 0.0f, false, kStageKey);
}

void AdScreenPresenter::putOnStage(engine::Node* node, int zOrder) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no scene running the node simply waits, and keepOnStage tries again on its next run. A
    // node already in the running scene is left as it is, z order included.
    if (!scene || node->getParent() == scene) return;
    // Holds a reference across the move, because leaving the old parent gives up the one that
    // parent had.
    engine::RefPtr<engine::Node> keep(node);
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    scene->addChild(node, zOrder);
}

void AdScreenPresenter::keepOnStage() {
    if (m_strip) putOnStage(m_strip.get(), kStripZOrder);
    // Gives the same order as showCard: the first card gets 100000 + 1 + 0 = 100001 here and
    // 100000 + 1 there, just above the strip.
    for (size_t i = 0; i < m_cards.size(); ++i)
        putOnStage(m_cards[i].node.get(), kStripZOrder + 1 + static_cast<int>(i));
}

void AdScreenPresenter::showStrip(const std::string& title, std::function<void()> onClick) {
    // There is one strip at most, so a new banner replaces the old one together with its callback.
    hideStrip();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ColorLayer* strip = engine::ColorLayer::create(kStripColor, kStripWidth, kStripHeight);
    strip->setPosition((visible.width - kStripWidth) / 2, 0);
    if (engine::Label* text = label(title, 22, engine::Color4B::WHITE)) {
        text->setPosition(kStripWidth / 2, kStripHeight / 2);
        strip->addChild(text);
    }
    m_strip = strip;
    m_stripClick = std::move(onClick);
    ensureListening();
    putOnStage(strip, kStripZOrder);
}

void AdScreenPresenter::hideStrip() {
    if (!m_strip) return;
    m_strip->removeFromParent();
    m_strip = nullptr;
    m_stripClick = nullptr;
}

AdPresenter::CardId AdScreenPresenter::showCard(const std::string& title, const std::string& detail,
                                                std::function<void()> onClick) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ColorLayer* dim = engine::ColorLayer::create(kDimColor, visible.width, visible.height);
    engine::ColorLayer* card = engine::ColorLayer::create(kCardColor, kCardWidth, kCardHeight);
    // Centres the card: in a visible area of 1280 by 720 its corner is at (320, 180). The card is
    // a child of dim, so removing dim takes the card and its texts along.
    card->setPosition((visible.width - kCardWidth) / 2, (visible.height - kCardHeight) / 2);
    dim->addChild(card);
    engine::ColorLayer* band = engine::ColorLayer::create(kAccentColor, kCardWidth, 70);
    band->setPosition(0, kCardHeight - 70);
    card->addChild(band);
    // Heights count from the card's bottom edge. The band spans 290 to 360, so the title's 360 -
    // 35 = 325 is the band's middle.
    const struct {
        std::string text;
        float size;
        engine::Color4B color;
        float y;
    } lines[] = {{title, 34, engine::Color4B::WHITE, kCardHeight - 35},
                 {"This is where an advertisement would play.", 24, kInkColor, 200},
                 {detail, 22, kInkColor, 150},
                 {"click anywhere to close", 20, kAccentColor, 60}};
    for (const auto& line : lines) {
        if (engine::Label* text = label(line.text, line.size, line.color)) {
            text->setPosition(kCardWidth / 2, line.y);
            card->addChild(text);
        }
    }
    // Callers get an id and not an index, since closing an earlier card shifts the indexes of the
    // later ones.
    const CardId id = m_nextCard++;
    m_cards.push_back({id, dim, std::move(onClick)});
    ensureListening();
    putOnStage(dim, kStripZOrder + static_cast<int>(m_cards.size()));
    return id;
}

void AdScreenPresenter::hideCard(CardId card) {
    auto it = std::find_if(m_cards.begin(), m_cards.end(), [card](const Card& c) { return c.id == card; });
    if (it == m_cards.end()) return;
    it->node->removeFromParent();
    m_cards.erase(it);
}

bool AdScreenPresenter::onStrip(const engine::Vec2& location) const {
    // A strip that is waiting for a scene has no parent and cannot be hit.
    return m_strip && m_strip->getParent() && m_strip->getBoundingBox().containsPoint(location);
}

bool AdScreenPresenter::onTouchBegan(const engine::Vec2& location) {
    // Cleared even when a card takes the touch. If that card closes by itself before the finger
    // lifts over the strip, the old flag would otherwise count as a banner click.
    m_touchOnStrip = false;
    if (!m_cards.empty()) return true;
    m_touchOnStrip = onStrip(location);
    return m_touchOnStrip;
}

void AdScreenPresenter::onTouchEnded(const engine::Vec2& location) {
    if (!m_cards.empty()) {
        // The click may close the card, so the callback is taken out first.
        std::function<void()> click = m_cards.back().onClick;
        if (click) click();
        return;
    }
    // The touch must both begin and end on the strip, so sliding off it before letting go abandons
    // the click.
    if (m_touchOnStrip && onStrip(location) && m_stripClick) {
        std::function<void()> click = m_stripClick;
        click();
    }
}

}  // namespace plugins
