/*
 * Works out the shorter signed turn when it starts, then blends linearly along it.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    m_end = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(getDuration(), m_end); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = std::fmod(target->getRotation(), 360.0f);
    // fmod keeps the sign, so the difference can still be nearly a full turn either way: from 350
    // to 10 it is -340, which the lines below make 20.
    m_delta = std::fmod(m_end - m_start, 360.0f);
    if (m_delta > 180.0f) m_delta -= 360.0f;
    if (m_delta < -180.0f) m_delta += 360.0f;
}

void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

}  // namespace engine
