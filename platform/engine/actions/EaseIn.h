#pragma once
#include "engine/actions/EaseRateAction.h"

namespace engine {

// t to the power rate: slow at the start.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);

    EaseIn* clone() const override;
    EaseRateAction* reverse() const override;
    float ease(float t) const override;

protected:
    EaseIn() = default;
};

}  // namespace engine
