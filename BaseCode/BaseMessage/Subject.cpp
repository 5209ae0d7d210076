/*
 * Keeps a set of observers per event, so adding one twice has no effect, and drops an event's
 * entry with its last observer.
 */
#include "BaseMessage/Subject.h"

std::unique_ptr<Subject> Subject::create() { return std::make_unique<Subject>(); }

void Subject::addObserver(int eventId, const std::shared_ptr<Observer>& observer) {
    m_observers[eventId].insert(observer);
}

void Subject::removeObserver(int eventId, const std::shared_ptr<Observer>& observer) {
    auto it = m_observers.find(eventId);
    if (it == m_observers.end()) return;
    it->second.erase(observer);
    if (it->second.empty()) m_observers.erase(it);
}

void Subject::notify(int eventId, const std::shared_ptr<void>& payload) {
    auto it = m_observers.find(eventId);
    if (it == m_observers.end()) return;
    // Looping over the live set would break if an observer removed itself, as that erases the
    // element under the iterator, or even the whole entry.
    const std::set<std::shared_ptr<Observer>> snapshot = it->second;
    for (const std::shared_ptr<Observer>& observer : snapshot) {
        std::shared_ptr<Observer> held = observer;
        held->onNotify(payload);
    }
}

size_t Subject::observerCount(int eventId) const {
    auto it = m_observers.find(eventId);
    return it == m_observers.end() ? 0 : it->second.size();
}
