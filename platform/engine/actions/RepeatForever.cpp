/*
 * Restarts one retained inner action whenever it finishes, driving it by time through step rather
 * than by progress through update.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    return autoreleaseIfInitialised(repeat, repeat->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    m_inner = action;
    // The zero duration does not end it, because isDone always returns false.
    return ActionInterval::initWithDuration(0.0f);
}

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    // An inner action that cannot be reversed makes the whole repeat irreversible.
    ActionInterval* opposite = m_inner->reverse();
    return opposite ? create(opposite) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    // The inner step may have stopped this action, so m_target is checked before restarting.
    if (!m_target || !m_inner->isDone()) return;
    // The time past the end counts towards the next round.
    const float overshoot = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->startWithTarget(m_target);
    // With duration 1 and elapsed 1.2, the new round starts with a step of 0.2.
    if (overshoot > 0.0f) m_inner->step(overshoot);
}

}  // namespace engine
