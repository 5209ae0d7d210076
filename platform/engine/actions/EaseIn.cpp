/*
 * Eases an inner action by raising progress to a power; clone and reverse carry the rate over,
 * reverse into an EaseOut.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

#include "engine/actions/EaseOut.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    return autoreleaseIfInitialised(ease, ease->initWithAction(action, rate));
}

EaseIn* EaseIn::clone() const { return create(m_inner->clone(), m_rate); }

EaseRateAction* EaseIn::reverse() const {
    ActionInterval* opposite = m_inner->reverse();
    return opposite ? EaseOut::create(opposite, m_rate) : nullptr;
}

float EaseIn::ease(float t) const {
    // Rate 2 turns 0.5 into 0.25; rate 1 leaves progress unchanged.
    return std::pow(t, m_rate);
}

}  // namespace engine
