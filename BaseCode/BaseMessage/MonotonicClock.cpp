/*
 * Reads time from a replaceable source, or from the steady clock when none is set.
 */
#include "BaseMessage/MonotonicClock.h"

#include <chrono>

namespace tk1 {
namespace {
MonotonicClock::Source& source() {
    // A function-local static is built on first use, so even a static initialiser can ask for the
    // time.
    static MonotonicClock::Source instance;
    return instance;
}
}  // namespace

std::int64_t MonotonicClock::now() {
    const Source& current = source();
    return current ? current() : steadyNow();
}

void MonotonicClock::setSource(Source replacement) { source() = std::move(replacement); }

std::int64_t MonotonicClock::steadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace tk1
