/*
 * Blends opacity linearly from the value read when the action starts to a fixed end value, so one
 * action can start from different opacities.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    m_to = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(getDuration(), m_to); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    // The cast drops the fraction: 0 to 255 at t 0.5 gives 127.
    if (m_target) m_target->setOpacity(static_cast<uint8_t>(m_from + (m_to - m_from) * t));
}

}  // namespace engine
