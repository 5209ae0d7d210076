#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Turns the target by an angle: clockwise degrees in the plane, or about the X / Y / Z axes
// (a turn about Y is the card flip).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, const Vec3& degrees);
    bool initWithDuration(float duration, const Vec3& degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;

private:
    Vec3 m_delta;
    Vec3 m_start;
};

}  // namespace engine
