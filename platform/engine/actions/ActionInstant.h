/*
 * Base for actions without a duration: isDone is true from the outset, so ActionManager removes
 * such an action right after its first step.
 */
#pragma once
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Happens in one step.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return true; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    ActionInstant() = default;
};

}  // namespace engine
