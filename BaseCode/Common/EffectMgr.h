#pragma once
#include <string>

namespace engine {
class ActionInterval;
class ClippingNode;
class FiniteTimeAction;
}  // namespace engine

// Factories of small effects.
class EffectMgr {
public:
    EffectMgr() = delete;

    // A half-turn flip about the vertical axis in `duration`: two turns of 90 degrees.
    static engine::ActionInterval* createFlipX(float duration);
    // motion with a back-in-out overshoot while the target's whole tree fades in (or out) over
    // the same time, then `then` when there is one.
    static engine::ActionInterval* createSwoop(engine::ActionInterval* motion, bool fadeIn,
                                               engine::FiniteTimeAction* then);
    // The picture in the middle of the visible area with two round holes cut out of it.
    static engine::ClippingNode* createClipping(const std::string& image);
};
