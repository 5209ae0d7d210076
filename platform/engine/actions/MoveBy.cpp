/*
 * Moves the target along a straight line from the position it had at the start.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    m_delta = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), m_delta); }

// Goes back by the same distance from wherever the target then is, not to a remembered position.
MoveBy* MoveBy::reverse() const { return create(getDuration(), -m_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from m_start, so rounding does not build up.
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

}  // namespace engine
