#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Inflates a zlib or gzip stream under a cap on its output. The output grows in steps and
// inflating stops as soon as the stream would pass the cap, so a small hostile payload that
// would inflate to gigabytes costs at most the cap in memory and the time to reach it.
class Inflater {
public:
    enum class Result { Done, TooLarge, Corrupt };
    // Output added per step; also the most the output may grow past what the cap allows.
    static constexpr size_t kStep = 64u * 1024u;

    explicit Inflater(size_t maxOutput) : m_maxOutput(maxOutput) {}

    Result inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out);
    // Input bytes taken by the last inflate; fewer than given when it stopped early.
    size_t consumed() const { return m_consumed; }

private:
    size_t m_maxOutput;
    size_t m_consumed = 0;
};
