/*
 * Wraps an interval action so that the outer one keeps the time and update hands the eased
 * progress to the inner one.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

ActionEase* ActionEase::create(ActionInterval* action, EaseCurve curve, float rate) {
    auto* ease = new ActionEase(curve, rate);
    return autoreleaseIfInitialised(ease, ease->initWithAction(action));
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    // Balanced by the release in the destructor; clone and reverse pass in autoreleased actions
    // that would otherwise not last.
    action->retain();
    m_inner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (m_inner) m_inner->release();
}

ActionEase* ActionEase::clone() const { return create(m_inner->clone(), m_curve, m_rate); }

ActionEase* ActionEase::reverse() const {
    ActionInterval* opposite = m_inner->reverse();
    return opposite ? create(opposite, easing::opposite(m_curve), m_rate) : nullptr;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// The end bypasses the curve, so rounding can't leave the inner action short of its final state.
void ActionEase::update(float t) { m_inner->update(t >= 1.0f ? 1.0f : ease(t)); }

}  // namespace engine
