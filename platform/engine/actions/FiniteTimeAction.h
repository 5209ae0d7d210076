#pragma once
#include "engine/actions/Action.h"

namespace engine {

// An action that ends after a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;

private:
    float m_duration = 0.0f;
};

}  // namespace engine
