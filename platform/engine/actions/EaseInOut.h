#pragma once
#include "engine/actions/EaseRateAction.h"

namespace engine {

// Slow at both ends, with the power rate.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

    EaseInOut* clone() const override;
    EaseRateAction* reverse() const override;
    float ease(float t) const override;

protected:
    EaseInOut() = default;
};

}  // namespace engine
