#pragma once
#include <cstdint>

#include "BaseMessage/MonotonicClock.h"

// Replaces the timers' monotonic clock with one the test moves by hand, for its lifetime.
class ManualClock {
public:
    ManualClock() {
        tk1::MonotonicClock::setSource([this] { return m_now; });
    }
    ~ManualClock() { tk1::MonotonicClock::setSource({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advanceSeconds(double seconds) { m_now += static_cast<std::int64_t>(seconds * 1e9 + 0.5); }
    std::int64_t now() const { return m_now; }

private:
    std::int64_t m_now = 1'000'000'000;
};
