/*
 * Turns an animation's running clock into a position inside its current loop.
 */
#include "engine/skeletal/ArmatureAnimationState.h"

#include <cmath>

namespace engine {

float ArmatureAnimationState::getCurrentTime() const {
    const double duration = m_animation->duration;
    // Completion is tested first, since fmod at a whole multiple of the duration would give 0.
    if (m_completed || duration <= 0) return static_cast<float>(m_completed ? duration : 0.0);
    return static_cast<float>(std::fmod(m_time, duration));
}

}  // namespace engine
