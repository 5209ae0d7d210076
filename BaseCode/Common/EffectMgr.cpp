/*
 * Builds small effects from engine actions and nodes and returns them without running or attaching
 * them. The two action factories join their pieces in sequence or in parallel, and the caller runs
 * the result on a node. The clipping factory draws two discs into a stencil and inverts it, which
 * turns the discs into holes in the picture.
 */
#include "Common/EffectMgr.h"

#include "Common/TreeFadeIn.h"
#include "Common/TreeFadeOut.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kHoleRadius = 50;
constexpr unsigned kHoleSegments = 200;
constexpr float kHoleOffset = 100;
constexpr float kAlphaThreshold = 0.1f;
}  // namespace

engine::ActionInterval* EffectMgr::createFlipX(float duration) {
    // Each half needs an action object of its own, hence the clone; a duration of 1 gives two
    // turns of 0.5 s.
    auto* second = engine::RotateBy::create(duration / 2, engine::Vec3(0, 90, 0));
    return engine::Sequence::create(second->clone(), second);
}

engine::ActionInterval* EffectMgr::createSwoop(engine::ActionInterval* motion, bool fadeIn,
                                               engine::FiniteTimeAction* then) {
    const float duration = motion->getDuration();
    engine::ActionInterval* fade = nullptr;
    if (fadeIn)
        fade = TreeFadeIn::create(duration, 255);
    else
        fade = TreeFadeOut::create(duration, 0);
    // Only the motion is eased: the overshoot takes progress outside 0 to 1, where the fade's
    // opacity would no longer fit a byte.
    engine::ActionInterval* swoop = engine::Spawn::create(engine::EaseBackInOut::create(motion), fade);
    return then ? engine::Sequence::create(swoop, then) : swoop;
}

engine::ClippingNode* EffectMgr::createClipping(const std::string& image) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* clipping = engine::ClippingNode::create();
    clipping->setPosition(visible.width * 0.5f, visible.height * 0.5f);

    const engine::Size box = clipping->getBoundingBox().size;
    auto* stencil = engine::DrawNode::create(2);
    // The two centres lie 100 apart, one above the other, so holes of radius 50 just touch.
    stencil->drawSolidCircle(engine::Vec2(box.width * 0.5f - kHoleOffset, box.height * 0.5f), kHoleRadius, 0,
                             kHoleSegments, engine::Color4F::MAGENTA);
    stencil->drawSolidCircle(engine::Vec2(box.width * 0.5f - kHoleOffset, box.height * 0.5f - kHoleOffset), kHoleRadius,
                             0, kHoleSegments, engine::Color4F::MAGENTA);
    clipping->setStencil(stencil);
    clipping->setInverted(true);
    clipping->setAlphaThreshold(kAlphaThreshold);

    // A picture that cannot be loaded leaves the clipping node without a child.
    if (auto* sprite = engine::Sprite::create(image)) {
        const engine::Size size = clipping->getContentSize();
        sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
        clipping->addChild(sprite);
    }
    return clipping;
}
