/*
 * Sets a ProgressTimer's percentage on a line between two values fixed at creation, so the timer's
 * own value at the start plays no part.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration, fromPercentage, toPercentage));
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    m_from = fromPercentage;
    m_to = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(getDuration(), m_from, m_to); }

// Both ends are known, so swapping them is enough.
ProgressFromTo* ProgressFromTo::reverse() const { return create(getDuration(), m_to, m_from); }

void ProgressFromTo::update(float t) {
    // A target of another type is left alone; 20 to 80 at t 0.25 gives 35.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

}  // namespace engine
