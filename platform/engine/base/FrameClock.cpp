/*
 * Measures real frame time as the gap between successive steady_clock readings, so changes to the
 * system date cannot distort it.
 */
#include "engine/base/FrameClock.h"

namespace engine {

double RealFrameClock::nextFrameDelta() {
    const auto now = std::chrono::steady_clock::now();
    if (!m_started) {
        m_started = true;
        m_last = now;
        return 0.0;
    }
    const double delta = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    return delta;
}

}  // namespace engine
