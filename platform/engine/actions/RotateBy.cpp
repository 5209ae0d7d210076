/*
 * Adds an angle per axis to the rotation read at the start, blending linearly; a single angle
 * becomes a turn about Z.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) { return create(duration, Vec3(0, 0, degrees)); }

RotateBy* RotateBy::create(float duration, const Vec3& degrees) {
    auto* action = new RotateBy();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration, degrees));
}

bool RotateBy::initWithDuration(float duration, const Vec3& degrees) {
    m_delta = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), m_delta); }

// Negating the angles undoes the turn when run from where this one ended.
RotateBy* RotateBy::reverse() const { return create(getDuration(), m_delta * -1.0f); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation3D();
}

void RotateBy::update(float t) {
    // No wrapping to 360, so 720 degrees makes two full turns.
    if (m_target) m_target->setRotation3D(m_start + m_delta * t);
}

}  // namespace engine
