#pragma once
#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// Single-touch listener: a touch whose began handler returns true is claimed, and only
// claimers receive its moves, end or cancellation. A swallowing claimer keeps the touch from
// listeners behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }
    bool hasClaimed(const Touch* touch) const;

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    friend class EventDispatcher;
    bool m_swallow = false;
    std::vector<const Touch*> m_claimed;
};

}  // namespace engine
