/*
 * Eases an inner action along two joined cubics, below 0 early and above 1 late; the curve is
 * symmetric, so reverse uses the same class.
 */
#include "engine/actions/EaseBackInOut.h"

#include <algorithm>
#include <cmath>

namespace engine {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    auto* ease = new EaseBackInOut();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action));
}

EaseBackInOut* EaseBackInOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseBackInOut::reverse() const {
    ActionInterval* opposite = m_inner->reverse();
    return opposite ? EaseBackInOut::create(opposite) : nullptr;
}

float EaseBackInOut::ease(float t) const {
    const float s = 1.70158f * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return (u * u * ((s + 1.0f) * u - s)) / 2.0f;
    // Maps the second half to -1..0. At t = 0.5, u = -1 gives -1 / 2 + 1 = 0.5, where the first
    // half ends.
    u -= 2.0f;
    return (u * u * ((s + 1.0f) * u + s)) / 2.0f + 1.0f;
}

}  // namespace engine
