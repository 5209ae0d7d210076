#pragma once
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: each step passes elapsed / duration to update, and the
// step that reaches the end passes exactly 1.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return m_elapsed; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    ActionInterval() = default;
    // Progress for an elapsed time (1 at and after the end).
    float progressAt(float elapsed) const;

    float m_elapsed = 0.0f;
};

}  // namespace engine
