#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target (clockwise degrees) to an angle, the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;

private:
    float m_end = 0.0f;
    float m_start = 0.0f;
    float m_delta = 0.0f;
};

}  // namespace engine
