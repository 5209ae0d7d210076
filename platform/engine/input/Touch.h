/*
 * Keeps where a touch began, where it was before the last move and where it is now.
 */
#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (on the desktop: the mouse), in design coordinates.
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}

    int getID() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    void moveTo(const Vec2& location) {
        // Must run before m_location changes: a move from (10, 10) to (13, 14) then gives a delta
        // of (3, 4).
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

}  // namespace engine
