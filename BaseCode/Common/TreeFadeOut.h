#pragma once
#include "engine/actions/FadeTo.h"

// A fade-to on the target whose descendants, at every depth, go from opaque to transparent
// with it, whether or not opacity cascades.
class TreeFadeOut : public engine::FadeTo {
public:
    // The target opacity is the low 8 bits of `opacity`.
    static TreeFadeOut* create(float duration, int opacity);

    TreeFadeOut* clone() const override;
    engine::FadeTo* reverse() const override;
    void update(float t) override;

protected:
    TreeFadeOut() = default;
};
