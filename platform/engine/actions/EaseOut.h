#pragma once
#include "engine/actions/EaseRateAction.h"

namespace engine {

// t to the power 1 / rate: slow at the end.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);

    EaseOut* clone() const override;
    EaseRateAction* reverse() const override;
    float ease(float t) const override;

protected:
    EaseOut() = default;
};

}  // namespace engine
