/*
 * Drives timed callbacks from update(), which scales dt, ticks the unpaused timers in the order
 * they were added, sweeps out removed ones and then runs functions queued by other threads.
 * Unscheduling only sets a flag, so the deque does not shrink while it is walked. The function
 * queue alone is guarded by a mutex, so timers and pauses belong to the thread that calls
 * update().
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Fixed frame steps of 1/60 s must fire a 1/60 s interval on every frame despite rounding.
constexpr float kIntervalTolerance = 1e-6f;
}  // namespace

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    // For a live timer only the interval changes; the new callback, repeat, delay and paused
    // arguments are ignored.
    if (Timer* existing = find(key, target)) {
        existing->interval = interval;
        return;
    }
    Timer timer;
    timer.callback = std::move(callback);
    timer.target = target;
    timer.key = key;
    timer.interval = interval;
    timer.delay = delay;
    timer.repeat = repeat;
    // Without a delay the first call comes after one full interval: 0.5 fires first at 0.5 s, not
    // at once.
    timer.useDelay = delay > 0.0f;
    m_timers.push_back(std::move(timer));
    // Pausing applies to the target, so its other timers stop too.
    if (paused) pauseTarget(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = find(key, target)) timer->removed = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer& timer : m_timers)
        if (timer.target == target) timer.removed = true;
    // Forgets the pause as well, or a later object at the same address would start paused.
    std::erase(m_pausedTargets, target);
}

void Scheduler::unscheduleAll() {
    for (Timer& timer : m_timers) timer.removed = true;
    m_pausedTargets.clear();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const { return find(key, target) != nullptr; }

void Scheduler::pauseTarget(const void* target) {
    if (!isTargetPaused(target)) m_pausedTargets.push_back(target);
}

void Scheduler::resumeTarget(const void* target) { std::erase(m_pausedTargets, target); }

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(m_functionsMutex);
    m_functions.push_back(std::move(function));
}

size_t Scheduler::pendingMainThreadFunctions() const {
    std::lock_guard<std::mutex> lock(m_functionsMutex);
    return m_functions.size();
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    m_updating = true;
    // Timers added during this walk are appended to the deque and first tick next frame.
    const size_t count = m_timers.size();
    for (size_t i = 0; i < count && i < m_timers.size(); ++i) {
        // Callbacks may schedule timers during the walk; appending to a deque leaves this
        // reference valid.
        Timer& timer = m_timers[i];
        if (timer.removed || isTargetPaused(timer.target)) continue;
        tick(timer, dt);
    }
    m_updating = false;
    std::erase_if(m_timers, [](const Timer& timer) { return timer.removed; });
    runMainThreadFunctions();
}

void Scheduler::tick(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.useDelay) {
        if (timer.elapsed + kIntervalTolerance < timer.delay) return;
        timer.useDelay = false;
        // The delay replaces the first interval and the timer fires in this same tick, reporting
        // only the excess: delay 1, elapsed 1.25 passes 0.25.
        timer.elapsed -= timer.delay;
    } else if (timer.elapsed + kIntervalTolerance < timer.interval) {
        return;
    }
    const float elapsed = timer.elapsed;
    // Reset rather than reduced by the interval, so a long frame gives one call, not several:
    // interval 0.1 and a 0.25 s frame call once with 0.25.
    timer.elapsed = 0.0f;
    // Copy: the callback may unschedule (and so invalidate) its own timer.
    Callback callback = timer.callback;
    // timesExecuted still excludes this call, so repeat 2 ends on the third call.
    const bool last = timer.repeat != kRepeatForever && timer.timesExecuted >= timer.repeat;
    ++timer.timesExecuted;
    // Flagged before the callback runs, so the callback can schedule the same key afresh.
    if (last) timer.removed = true;
    callback(elapsed);
}

void Scheduler::runMainThreadFunctions() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(m_functionsMutex);
        // Taken out under the lock and run without it, so a function may queue another, which
        // waits for the next update.
        functions.swap(m_functions);
    }
    for (auto& function : functions)
        if (function) function();
}

Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) {
    for (Timer& timer : m_timers)
        if (!timer.removed && timer.target == target && timer.key == key) return &timer;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->find(key, target);
}

}  // namespace engine
