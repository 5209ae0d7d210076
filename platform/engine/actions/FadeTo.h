/*
 * Holds both ends of an opacity blend; FadeIn and FadeOut reuse it and differ in the end value.
 */
#pragma once
#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    uint8_t getToOpacity() const { return m_to; }

protected:
    FadeTo() = default;

    uint8_t m_to = 255;
    // Overwritten at each start with the target's current opacity.
    uint8_t m_from = 255;
};

}  // namespace engine
