#pragma once
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// The game's one source of chance, behind every deal. Seeded from the clock unless a seed is
// given (the desktop's --seed), in which case every deal of the run can be reproduced. The
// generator and the shuffle are fully specified, so a seed gives the same deals on every build.
class RandomSource {
public:
    static RandomSource& getInstance();

    void seed(uint64_t value);
    void seedFromClock();
    uint64_t getSeed() const { return m_seed; }

    // Uniform in [0, bound); 0 for a bound of 0.
    uint64_t below(uint64_t bound);

    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(i)]);
    }

private:
    RandomSource();

    std::mt19937_64 m_engine;
    uint64_t m_seed = 0;
};
