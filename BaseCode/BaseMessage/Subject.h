#pragma once
#include <map>
#include <memory>
#include <set>

#include "BaseMessage/Observer.h"

// Observers by event identifier. Event 1: a timed process finished (payload: its BaseAction);
// event 2: a message fell due on a queue without handler (payload: the Message).
class Subject {
public:
    static std::unique_ptr<Subject> create();
    virtual ~Subject() = default;

    void addObserver(int eventId, const std::shared_ptr<Observer>& observer);
    void removeObserver(int eventId, const std::shared_ptr<Observer>& observer);
    // Calls a snapshot of the event's observers: changes made during the calls apply next time.
    void notify(int eventId, const std::shared_ptr<void>& payload);

    size_t observerCount(int eventId) const;

private:
    std::map<int, std::set<std::shared_ptr<Observer>>> m_observers;
};
