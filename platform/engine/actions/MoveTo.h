/*
 * Adds a fixed destination to MoveBy.
 */
#pragma once
#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    MoveTo* clone() const override;
    // The starting position is unknown until the action runs, so there is no way back to build.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;

private:
    Vec2 m_end;
};

}  // namespace engine
