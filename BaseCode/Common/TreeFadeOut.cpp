/*
 * Runs the engine's fade on the target, then sets its descendants' opacity from the progress still
 * to go.
 */
#include "Common/TreeFadeOut.h"

#include "Common/TreeFadeIn.h"
#include "Common/TreeOpacity.h"

TreeFadeOut* TreeFadeOut::create(float duration, int opacity) {
    auto* action = new TreeFadeOut();
    return engine::autoreleaseIfInitialised(action, action->initWithDuration(duration, static_cast<uint8_t>(opacity)));
}

TreeFadeOut* TreeFadeOut::clone() const { return create(getDuration(), m_to); }

engine::FadeTo* TreeFadeOut::reverse() const { return TreeFadeIn::create(getDuration(), 0); }

void TreeFadeOut::update(float t) {
    FadeTo::update(t);
    // At a quarter of the time this gives 191; the end is 0 whatever the target's own final
    // opacity.
    setDescendantsOpacity(m_target, static_cast<uint8_t>(static_cast<unsigned>((1 - t) * 255)));
}
