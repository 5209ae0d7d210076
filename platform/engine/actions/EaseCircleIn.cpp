/*
 * Eases an inner action along a circular arc that starts flat, with EaseCircleOut as its reverse.
 */
#include "engine/actions/EaseCircleIn.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/EaseCircleOut.h"

namespace engine {

EaseCircleIn* EaseCircleIn::create(ActionInterval* action) {
    auto* ease = new EaseCircleIn();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action));
}

EaseCircleIn* EaseCircleIn::clone() const { return create(m_inner->clone()); }

ActionEase* EaseCircleIn::reverse() const {
    ActionInterval* opposite = m_inner->reverse();
    return opposite ? EaseCircleOut::create(opposite) : nullptr;
}

float EaseCircleIn::ease(float t) const {
    // The max keeps the root's argument from going negative when t exceeds 1. For t = 0.6 the
    // result is 1 - 0.8 = 0.2.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}

}  // namespace engine
