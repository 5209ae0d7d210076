/*
 * Turns factors into absolute end scales at start, then uses ScaleTo's update.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->m_byX = scaleX;
    action->m_byY = scaleY;
    return autoreleaseIfInitialised(action, action->initWithDuration(duration, scaleX, scaleY));
}

// Copies the factors, since m_endX and m_endY hold absolute scales after a start.
ScaleBy* ScaleBy::clone() const { return create(getDuration(), m_byX, m_byY); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse.
    if (m_byX == 0.0f || m_byY == 0.0f) return nullptr;
    return create(getDuration(), 1.0f / m_byX, 1.0f / m_byY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the factor stored by initWithDuration: scale 2 with factor 1.5 ends at 3.
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

}  // namespace engine
