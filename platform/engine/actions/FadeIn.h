#pragma once
#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target in (to opaque).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

}  // namespace engine
