#pragma once
#include "engine/actions/FadeTo.h"

// A fade-to on the target whose descendants, at every depth, go from transparent to opaque
// with it, whether or not opacity cascades.
class TreeFadeIn : public engine::FadeTo {
public:
    // The target opacity is the low 8 bits of `opacity`.
    static TreeFadeIn* create(float duration, int opacity);

    TreeFadeIn* clone() const override;
    engine::FadeTo* reverse() const override;
    void update(float t) override;

protected:
    TreeFadeIn() = default;
};
