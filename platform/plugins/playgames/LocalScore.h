#pragma once
#include <cstdint>
#include <string>

namespace plugins {

// One score the local leaderboard keeps: its value, when it was submitted (seconds since the
// epoch) and the tag it was submitted with ("" when none).
struct LocalScore {
    long score = 0;
    int64_t time = 0;
    std::string tag;
};

}  // namespace plugins
