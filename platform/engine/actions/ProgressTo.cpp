/*
 * Moves a ProgressTimer from the percentage it shows at the start to a fixed end value; a target
 * of another type is left unchanged.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration, percentage));
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    m_to = percentage;
    return ActionInterval::initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const { return create(getDuration(), m_to); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // Read at each start, so a clone or a repeated run continues from the timer's current value;
    // the 0 is never shown.
    m_from = timer ? timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

}  // namespace engine
