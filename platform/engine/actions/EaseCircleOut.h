#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// A quarter circle, slow at the end.
class EaseCircleOut : public ActionEase {
public:
    static EaseCircleOut* create(ActionInterval* action);

    EaseCircleOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseCircleOut() = default;
};

}  // namespace engine
