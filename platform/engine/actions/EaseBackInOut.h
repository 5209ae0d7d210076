#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Pulls back at the start and overshoots at the end.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);

    EaseBackInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBackInOut() = default;
};

}  // namespace engine
