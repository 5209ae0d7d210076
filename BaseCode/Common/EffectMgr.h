#pragma once
#include <string>

namespace engine {
class ActionInterval;
class ClippingNode;
}

// Factories of small effects.
class EffectMgr {
public:
    EffectMgr() = delete;

    // A half-turn flip about the vertical axis in `duration`: two turns of 90 degrees.
    static engine::ActionInterval* createFlipX(float duration);
    // The picture in the middle of the visible area with two round holes cut out of it.
    static engine::ClippingNode* createClipping(const std::string& image);
};
