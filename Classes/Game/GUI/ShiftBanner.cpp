/*
 * Shows a passing strip of text in the middle of a given rectangle. Showing it removes the
 * parent's earlier banner, builds the new one, fits it to the rectangle and attaches it. The timed
 * sequence set up during initialisation ends by removing the banner, about 2.8 seconds after it
 * starts running, so a caller must not count on the returned pointer beyond that.
 */
#include "Game/GUI/ShiftBanner.h"

#include "Common/Toast.h"
#include "Game/GUI/LevelShift.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"

namespace {
constexpr float kFontSize = 24.0f;
constexpr float kPaddingX = 28.0f;
constexpr float kFadeSeconds = 0.3f;
const engine::Color4F kStrip(0.2f, 0.11f, 0.04f, 0.9f);
const engine::Color4F kEdge(0.98f, 0.85f, 0.45f, 1.0f);
}  // namespace

ShiftBanner* ShiftBanner::show(engine::Node* parent, const engine::Rect& room, int level, int zOrder) {
    if (!parent) return nullptr;
    if (engine::Node* old = parent->getChildByTag(kTag)) old->removeFromParent();
    auto* banner = new ShiftBanner();
    banner = engine::autoreleaseIfInitialised(banner, banner->init(level));
    if (!banner) return nullptr;
    banner->setPosition(room.getMidX(), room.getMidY());
    const float width = banner->getContentSize().width;
    // A banner 500 wide in a room 400 wide is scaled to 0.8, in height as well. A room without
    // width leaves the scale alone, since a factor of zero would hide the text.
    if (width > room.size.width && room.size.width > 0) banner->setScale(room.size.width / width);
    parent->addChild(banner, zOrder, kTag);
    return banner;
}

bool ShiftBanner::init(int level) {
    if (!engine::Node::init()) return false;
    text = LevelShift::banner(level);
    engine::Label* label = engine::Label::createWithTTF(text, "res/Font/Roboto-Bold.ttf", kFontSize);
    if (!label) label = engine::Label::createWithTTF(text, Toast::kFont, kFontSize);
    if (!label) return false;
    const float width = label->getContentSize().width + 2 * kPaddingX;
    setContentSize({width, kHeight});
    setAnchorPoint({0.5f, 0.5f});
    // The fades below act on the banner alone; cascading carries its opacity on to the strip and
    // the label.
    setCascadeOpacityEnabled(true);
    engine::DrawNode* strip = engine::DrawNode::create(2.0f);
    strip->drawSolidRect({0, 0}, {width, kHeight}, kStrip);
    strip->drawLine({0, 1}, {width, 1}, kEdge);
    strip->drawLine({0, kHeight - 1}, {width, kHeight - 1}, kEdge);
    addChild(strip);
    label->setTextColor(engine::Color4B(255, 236, 170, 255));
    label->setPosition(width / 2, kHeight / 2);
    addChild(label);
    // Fully transparent before the first frame, so the fade-in does not begin with a flash of the
    // whole strip.
    setOpacity(0);
    runAction(engine::Sequence::create(engine::FadeIn::create(kFadeSeconds), engine::DelayTime::create(kShownSeconds),
                                       engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
    return true;
}
