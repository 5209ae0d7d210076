#pragma once
#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target out (to transparent).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

}  // namespace engine
