/*
 * Makes a progress action whose percentage falls to zero, and remembers its inputs for cloning.
 */
#include "Common/TimeProgressEffect.h"

TimeProgressEffect* TimeProgressEffect::create(engine::ProgressTimer* progressTimer, float duration, float percentage) {
    auto* effect = new TimeProgressEffect();
    effect->m_progressTimer = progressTimer;
    effect->m_percentage = percentage;
    // A fraction of 0.75 starts at 75.
    return engine::autoreleaseIfInitialised(effect, effect->initWithDuration(duration, percentage * 100, 0));
}

TimeProgressEffect* TimeProgressEffect::clone() const {
    TimeProgressEffect* copy = create(m_progressTimer, getDuration(), m_percentage);
    // create() does not take this sprite, so it is carried over here.
    if (copy) copy->m_nen = m_nen;
    return copy;
}
