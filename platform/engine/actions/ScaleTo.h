/*
 * Holds start and end scales per axis; ScaleBy reuses them and the update.
 */
#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to given factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;

    // Read from the target at each start.
    float m_startX = 1.0f, m_startY = 1.0f;
    // Fixed at creation here, but recomputed by ScaleBy whenever it starts.
    float m_endX = 1.0f, m_endY = 1.0f;
};

}  // namespace engine
