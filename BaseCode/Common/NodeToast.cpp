/*
 * Wraps a node in a layer, adds that to the parent, and runs appear, wait and vanish on the node;
 * the last step removes the layer. With the defaults this takes 0.5 + 3 + 0.5 = 4 s.
 */
#include "Common/NodeToast.h"

#include <climits>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"

namespace {
constexpr float kDefaultFadeTime = 0.5f;
constexpr float kDefaultDuration = 3.0f;
}  // namespace

NodeToast* NodeToast::create(engine::Node* parent, engine::Node* node, int tag, float duration,
                             engine::FiniteTimeAction* inAction, engine::FiniteTimeAction* outAction) {
    if (!parent || !node) return nullptr;
    // Untagged toasts skip this check, so several can show at once.
    if (tag != kNoTag && parent->getChildByTag(tag)) return nullptr;
    auto* toast = new NodeToast();
    if (!engine::autoreleaseIfInitialised(toast, toast->init())) return nullptr;
    toast->setTag(tag);
    parent->addChild(toast, INT_MAX);
    toast->addChild(node);

    if (!inAction) inAction = engine::FadeIn::create(kDefaultFadeTime);
    if (!outAction) outAction = engine::FadeOut::create(kDefaultFadeTime);
    // The actions run on the node, but the final call removes the toast, and the node goes with
    // it.
    node->runAction(
        engine::Sequence::create(inAction, engine::DelayTime::create(duration > 0 ? duration : kDefaultDuration),
                                 outAction, engine::CallFunc::create([toast] { toast->removeFromParent(); })));
    return toast;
}
