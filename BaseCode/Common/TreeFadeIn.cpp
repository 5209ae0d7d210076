/*
 * Runs the engine's fade on the target, then overwrites the opacity of its descendants from the
 * same progress.
 */
#include "Common/TreeFadeIn.h"

#include "Common/TreeFadeOut.h"
#include "Common/TreeOpacity.h"

TreeFadeIn* TreeFadeIn::create(float duration, int opacity) {
    auto* action = new TreeFadeIn();
    return engine::autoreleaseIfInitialised(action, action->initWithDuration(duration, static_cast<uint8_t>(opacity)));
}

TreeFadeIn* TreeFadeIn::clone() const { return create(getDuration(), m_to); }

engine::FadeTo* TreeFadeIn::reverse() const { return TreeFadeOut::create(getDuration(), 255); }

void TreeFadeIn::update(float t) {
    FadeTo::update(t);
    // Halfway this gives 127; the end is 255 whatever opacity the target itself fades to.
    setDescendantsOpacity(m_target, static_cast<uint8_t>(static_cast<unsigned>(t * 255)));
}
