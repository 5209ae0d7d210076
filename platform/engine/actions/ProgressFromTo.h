#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a progress timer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

protected:
    ProgressFromTo() = default;

    float m_from = 0.0f;
    float m_to = 100.0f;
};

}  // namespace engine
