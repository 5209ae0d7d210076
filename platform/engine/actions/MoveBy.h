/*
 * Keeps a distance and a start position, which MoveTo shares by deriving from it.
 */
#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by a distance.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;

    // Set at creation here; MoveTo works it out at each start.
    Vec2 m_delta;
    Vec2 m_start;
};

}  // namespace engine
