#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"

namespace engine {

// Runs an inner action with its progress passed through an easing curve.
class ActionEase final : public ActionInterval {
public:
    // Null for a null action. rate is the exponent of the In, Out and InOut curves.
    static ActionEase* create(ActionInterval* action, EaseCurve curve, float rate = 1.0f);
    ~ActionEase() override;

    ActionInterval* getInnerAction() const { return m_inner; }
    EaseCurve getCurve() const { return m_curve; }
    float getRate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }

    ActionEase* clone() const override;
    // The reversed inner action through the opposite curve; null when the inner one has no reverse.
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    float ease(float t) const { return easing::apply(m_curve, t, m_rate); }

private:
    ActionEase(EaseCurve curve, float rate) : m_curve(curve), m_rate(rate) {}
    bool initWithAction(ActionInterval* action);

    ActionInterval* m_inner = nullptr;
    EaseCurve m_curve;
    float m_rate;
};

// The callers' names of the curves: EaseBackOut::create(action), EaseIn::create(action, rate).
template <EaseCurve curve>
struct EaseWith {
    static ActionEase* create(ActionInterval* action) { return ActionEase::create(action, curve); }
};

template <EaseCurve curve>
struct EaseWithRate {
    static ActionEase* create(ActionInterval* action, float rate) { return ActionEase::create(action, curve, rate); }
};

using EaseBackIn = EaseWith<EaseCurve::BackIn>;
using EaseBackOut = EaseWith<EaseCurve::BackOut>;
using EaseBackInOut = EaseWith<EaseCurve::BackInOut>;
using EaseCircleIn = EaseWith<EaseCurve::CircleIn>;
using EaseCircleOut = EaseWith<EaseCurve::CircleOut>;
using EaseIn = EaseWithRate<EaseCurve::In>;
using EaseOut = EaseWithRate<EaseCurve::Out>;
using EaseInOut = EaseWithRate<EaseCurve::InOut>;

}  // namespace engine
