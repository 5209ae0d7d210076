#pragma once
#include <cstdint>
#include <functional>

namespace tk1 {

// The monotonic time the timers measure, in nanoseconds. The source is replaceable so tests and
// fixed-step runs can drive timers without real time passing. Main thread only.
class MonotonicClock {
public:
    using Source = std::function<std::int64_t()>;

    static std::int64_t now();
    // An empty source restores the system's steady clock.
    static void setSource(Source source);
    static std::int64_t steadyNow();
};

}  // namespace tk1
