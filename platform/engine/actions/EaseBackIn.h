#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Pulls back a little before moving: overshoot 1.70158.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);

    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBackIn() = default;
};

}  // namespace engine
