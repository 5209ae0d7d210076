#include "Game/Logic/RandomSource.h"

#include <chrono>

RandomSource& RandomSource::getInstance() {
    static RandomSource source;
    return source;
}

RandomSource::RandomSource() { seedFromClock(); }

void RandomSource::seed(uint64_t value) {
    m_seed = value;
    m_engine.seed(value);
}

void RandomSource::seedFromClock() {
    seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

uint64_t RandomSource::below(uint64_t bound) {
    if (bound == 0) return 0;
    // Draws beyond the last whole multiple of bound are redrawn, so every result is as likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t value = m_engine();
    while (value >= limit) value = m_engine();
    return value % bound;
}
