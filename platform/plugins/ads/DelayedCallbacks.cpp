/*
 * Keeps a list of timed callbacks and counts them down from one function on the engine's
 * scheduler. post stamps each entry with the current frame and makes sure that function is
 * scheduled; advance then runs whatever has become due, in posting order.
 */
#include "plugins/ads/DelayedCallbacks.h"

#include <algorithm>

#include "engine/base/Director.h"

namespace plugins {
namespace {
constexpr const char* kScheduleKey = "plugins.delayed";
}

DelayedCallbacks::Id DelayedCallbacks::post(float delaySeconds, std::function<void()> callback) {
    const Id id = m_nextId++;
    m_pending.push_back({id, engine::Director::getInstance()->getTotalFrames(), delaySeconds, std::move(callback)});
    ensureScheduled();
    return id;
}

// An unknown id or one that has already run changes nothing, so a timer's own callback may cancel
// its id.
void DelayedCallbacks::cancel(Id id) {
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), [id](const Entry& e) { return e.id == id; }),
                    m_pending.end());
}

void DelayedCallbacks::clear() { m_pending.clear(); }

bool DelayedCallbacks::isPending(Id id) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [id](const Entry& e) { return e.id == id; });
}

void DelayedCallbacks::ensureScheduled() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // A new director (tests make one per case) has a scheduler of its own.
    if (m_scheduler == scheduler && scheduler->isScheduled(kScheduleKey, this)) return;
    m_scheduler = scheduler;
    scheduler->schedule([this](float dt) { advance(dt); }, this, 0.0f, false, kScheduleKey);
}

void DelayedCallbacks::advance(float dt) {
    const unsigned frame = engine::Director::getInstance()->getTotalFrames();
    // Due entries leave m_pending before any of them runs, because a callback that posts would
    // invalidate the iterators of this loop.
    std::vector<Entry> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // An entry posted in this frame is neither counted down nor run, so even a delay of 0
        // waits for a later frame. With steps of 0.25, a delay of 0.5 falls to 0.25 and then to 0,
        // and runs on the second step.
        if (it->frame >= frame) {
            ++it;
            continue;
        }
        it->remaining -= dt;
        if (it->remaining <= 0.0f) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks may post or cancel; what they post waits for a later frame.
    for (Entry& entry : due) entry.callback();
}

}  // namespace plugins
