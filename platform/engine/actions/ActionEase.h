#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner action with its progress passed through a curve.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

    ActionInterval* getInnerAction() const { return m_inner; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve: 0 maps to 0 and 1 to 1.
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;

    ActionInterval* m_inner = nullptr;
};

}  // namespace engine
