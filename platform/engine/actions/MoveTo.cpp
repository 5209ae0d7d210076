/*
 * Turns an absolute destination into a distance at start, then lets MoveBy's update do the moving.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    m_end = position;
    return ActionInterval::initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(getDuration(), m_end); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs m_start from the call above: 10 to 30 gives 20.
    m_delta = m_end - m_start;
}

}  // namespace engine
