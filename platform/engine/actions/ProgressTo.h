#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a progress timer's percentage from where it is to a value.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool initWithDuration(float duration, float percentage);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressTo() = default;

private:
    float m_from = 0.0f;
    float m_to = 100.0f;
};

}  // namespace engine
