#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    m_inner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (m_inner) m_inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { m_inner->update(t >= 1.0f ? 1.0f : ease(t)); }

}  // namespace engine
