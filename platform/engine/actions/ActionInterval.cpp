#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {
namespace {
// Frame steps of 1/60 s must end a 0.5 s action after exactly 30 steps despite rounding.
constexpr float kEndTolerance = 1e-5f;
}  // namespace

bool ActionInterval::initWithDuration(float duration) {
    setDuration(std::max(0.0f, duration));
    m_elapsed = 0.0f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
}

float ActionInterval::progressAt(float elapsed) const {
    const float duration = getDuration();
    if (duration <= 0.0f || elapsed + kEndTolerance >= duration) return 1.0f;
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    update(progressAt(m_elapsed));
}

bool ActionInterval::isDone() const { return m_elapsed + kEndTolerance >= getDuration(); }

}  // namespace engine
