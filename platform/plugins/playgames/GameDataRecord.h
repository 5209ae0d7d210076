#pragma once
#include <cstdint>
#include <string>

namespace plugins {

// One saved-game record of the play-games service.
struct GameDataRecord {
    std::string name;
    std::string data;
    std::string deviceName;
    int32_t timestamp = 0;
};

}  // namespace plugins
