/*
 * Eases an inner action with a power curve and its mirror image, so reverse keeps both class and
 * rate.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseInOut();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action, rate));
}

EaseInOut* EaseInOut::clone() const { return create(m_inner->clone(), m_rate); }

EaseRateAction* EaseInOut::reverse() const {
    ActionInterval* opposite = m_inner->reverse();
    return opposite ? EaseInOut::create(opposite, m_rate) : nullptr;
}

float EaseInOut::ease(float t) const {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::pow(u, m_rate);
    // With rate 2, t = 0.75 gives 1 - 0.5 * 0.25 = 0.875, mirroring 0.125 at t = 0.25.
    return 1.0f - 0.5f * std::pow(2.0f - u, m_rate);
}

}  // namespace engine
