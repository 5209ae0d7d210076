#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// Overshoots the end a little, then settles.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);

    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBackOut() = default;
};

}  // namespace engine
