/*
 * Eases an inner action along a cubic that rises past 1 and comes back to it, with EaseBackIn as
 * its reverse.
 */
#include "engine/actions/EaseBackOut.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/EaseBackIn.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* ease = new EaseBackOut();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action));
}

EaseBackOut* EaseBackOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* opposite = m_inner->reverse();
    return opposite ? EaseBackIn::create(opposite) : nullptr;
}

float EaseBackOut::ease(float t) const {
    const float s = 1.70158f;
    // Measures from the end: t = 0.5 gives u = -0.5 and a result of about 1.088.
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

}  // namespace engine
