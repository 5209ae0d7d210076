/*
 * Keeps a scaled clock that moves only in tick and compares due times with it. tick measures the
 * time since the last reading, then checks intervals before timeouts, and handOut passes whatever
 * is due to the Director's queue. Since callbacks run outside these loops, they can add timers
 * without disturbing a walk. start must come before the first tick: m_last begins at 0, so the
 * first step would otherwise span the clock's whole reading.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "BaseMessage/MonotonicClock.h"
#include "engine/base/Director.h"

namespace tk1 {

// Timeouts and intervals on a clock of its own (monotonic time, scaled). Callbacks that fall due
// are not called here: they go to the engine's main-thread queue and run after tick() returns.
template <typename T>
class AsyncTimer {
public:
    using Callback = std::function<void()>;
    // Nanoseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;

    struct interval {
        interval(T period_, T due_, Callback callback_) : period(period_), due(due_), callback(std::move(callback_)) {}
        T period;
        T due;
        Callback callback;
    };

    struct timeout {
        timeout(T due_, Callback callback_) : due(due_), callback(std::move(callback_)) {}
        T due;
        Callback callback;
    };

    AsyncTimer() : AsyncTimer(&MonotonicClock::now) {}
    explicit AsyncTimer(Clock clock) : m_clock(std::move(clock)) {}

    // Restarts the clock at 0; every pending callback is dropped.
    void start() {
        m_last = m_clock();
        m_delta = T(0);
        m_t = T(0);
        m_timeouts.clear();
        m_newTimeouts.clear();
        m_intervals.clear();
    }

    void tick() {
        const std::int64_t now = m_clock();
        // Nanoseconds become scaled seconds: 16,000,000 ns at scale 2 advances the clock by 0.032.
        m_delta = m_timeScale * static_cast<T>(now - m_last) / T(1000000000);
        m_last = now;
        m_t += m_delta;
        tick_intervals();
        tick_timeouts();
    }

    // The wait counts from the last tick, not from the moment of the call; zero or less falls due
    // at the next tick.
    void setTimeout(T seconds, Callback fn) { m_newTimeouts.emplace_back(m_t + seconds, std::move(fn)); }
    void setInterval(T seconds, Callback fn) { m_intervals.emplace_back(seconds, m_t + seconds, std::move(fn)); }

    T t() const { return m_t; }
    T delta() const { return m_delta; }
    T time_scale() const { return m_timeScale; }
    // A new scale applies to the whole stretch since the last tick; 0 freezes the clock.
    T& time_scale() { return m_timeScale; }

    void tick_intervals() {
        if (m_intervals.empty()) return;
        for (interval& entry : m_intervals) {
            // Time left, zero or negative once due. With period 1, due 1 and a tick at 1.25, d is
            // -0.25 and the next due time is 2.5.
            const T d = entry.due - m_t;
            if (d > T(0)) continue;
            // The lateness d is added to the next wait, as the timer always did.
            entry.due = m_t + entry.period - d;
            handOut(entry.callback);
        }
    }

    void tick_timeouts() {
        if (m_timeouts.empty() && m_newTimeouts.empty()) return;
        for (timeout& entry : m_newTimeouts) m_timeouts.push_back(std::move(entry));
        m_newTimeouts.clear();
        size_t kept = 0;
        // Compacts in place and keeps the order: if entries 0 and 2 of four are due, 1 and 3 move
        // to slots 0 and 1 and the tail is erased.
        for (size_t i = 0; i < m_timeouts.size(); ++i) {
            if (m_timeouts[i].due <= m_t) {
                handOut(m_timeouts[i].callback);
            } else {
                if (kept != i) m_timeouts[kept] = std::move(m_timeouts[i]);
                ++kept;
            }
        }
        m_timeouts.erase(m_timeouts.begin() + static_cast<std::ptrdiff_t>(kept), m_timeouts.end());
    }

    size_t pendingTimeouts() const { return m_timeouts.size() + m_newTimeouts.size(); }
    size_t intervalCount() const { return m_intervals.size(); }

private:
    static void handOut(const Callback& callback) {
        engine::Director::getInstance()->performFunctionInMainThread(callback);
    }

    Clock m_clock;
    std::int64_t m_last = 0;
    T m_delta = T(0);
    T m_timeScale = T(1);
    T m_t = T(0);
    std::vector<interval> m_intervals;
    std::vector<timeout> m_timeouts;
    std::vector<timeout> m_newTimeouts;
};

extern template class AsyncTimer<float>;
extern template class AsyncTimer<double>;
extern template class AsyncTimer<long double>;

}  // namespace tk1
