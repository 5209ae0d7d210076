/*
 * Lets time pass without touching the target: the inherited step counts it, and the empty update
 * ignores the progress.
 */
#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}

protected:
    DelayTime() = default;
};

}  // namespace engine
