#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// A quarter circle, slow at the start.
class EaseCircleIn : public ActionEase {
public:
    static EaseCircleIn* create(ActionInterval* action);

    EaseCircleIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseCircleIn() = default;
};

}  // namespace engine
