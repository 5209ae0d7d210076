/*
 * Eases an inner action along a cubic that dips below 0 before rising to 1, with EaseBackOut as
 * its reverse.
 */
#include "engine/actions/EaseBackIn.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/EaseBackOut.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* ease = new EaseBackIn();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action));
}

EaseBackIn* EaseBackIn::clone() const { return create(m_inner->clone()); }

ActionEase* EaseBackIn::reverse() const {
    ActionInterval* opposite = m_inner->reverse();
    return opposite ? EaseBackOut::create(opposite) : nullptr;
}

float EaseBackIn::ease(float t) const {
    const float s = 1.70158f;
    // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((s + 1.0f) * t - s);
}

}  // namespace engine
