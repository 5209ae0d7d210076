/*
 * Reads the system clock as local calendar fields or as formatted text.
 */
#include "engine/base/LocalTime.h"

namespace engine {

std::tm LocalTime::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    // The _r variant fills our own struct, not a buffer shared between threads.
    localtime_r(&seconds, &local);
    return local;
}

std::string LocalTime::format(const char* pattern) {
    const std::tm local = now();
    char buffer[64];
    const size_t length = std::strftime(buffer, sizeof buffer, pattern, &local);
    return std::string(buffer, length);
}

}  // namespace engine
