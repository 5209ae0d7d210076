/*
 * Joins a phase to the touch it is about; the touch is a plain pointer, so its owner must keep it
 * alive while the event is used.
 */
#pragma once
#include "engine/input/Event.h"

namespace engine {

class Touch;

// A touch phase.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), m_code(code), m_touch(touch) {}
    EventCode getEventCode() const { return m_code; }
    Touch* getTouch() const { return m_touch; }

private:
    EventCode m_code;
    Touch* m_touch;
};

}  // namespace engine
