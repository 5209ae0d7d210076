/*
 * Eases an inner action along a circular arc that ends flat, with EaseCircleIn as its reverse.
 */
#include "engine/actions/EaseCircleOut.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/EaseCircleIn.h"

namespace engine {

EaseCircleOut* EaseCircleOut::create(ActionInterval* action) {
    auto* ease = new EaseCircleOut();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action));
}

EaseCircleOut* EaseCircleOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseCircleOut::reverse() const {
    ActionInterval* opposite = m_inner->reverse();
    return opposite ? EaseCircleIn::create(opposite) : nullptr;
}

float EaseCircleOut::ease(float t) const {
    // Mirrors EaseCircleIn about the middle: t = 0.4 gives u = -0.6 and a result of 0.8, which is
    // 1 - 0.2.
    const float u = t - 1.0f;
    return std::sqrt(std::max(0.0f, 1.0f - u * u));
}

}  // namespace engine
