/*
 * Eases an inner action with the inverse of EaseIn's power, so reverse builds an EaseIn with the
 * same rate.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

#include "engine/actions/EaseIn.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action, rate));
}

EaseOut* EaseOut::clone() const { return create(m_inner->clone(), m_rate); }

EaseRateAction* EaseOut::reverse() const {
    ActionInterval* opposite = m_inner->reverse();
    return opposite ? EaseIn::create(opposite, m_rate) : nullptr;
}

float EaseOut::ease(float t) const {
    // A zero rate would divide by zero, so it yields the end at once. Rate 2 turns 0.25 into 0.5.
    return m_rate == 0.0f ? 1.0f : std::pow(t, 1.0f / m_rate);
}

}  // namespace engine
