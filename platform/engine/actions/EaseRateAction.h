#pragma once
#include "engine/actions/ActionEase.h"

namespace engine {

// An ease whose curve has a rate (an exponent).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }

protected:
    EaseRateAction() = default;

    float m_rate = 1.0f;
};

}  // namespace engine
