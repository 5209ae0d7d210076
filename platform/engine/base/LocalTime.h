#pragma once
#include <ctime>
#include <string>

namespace engine {

// The wall clock in the local time zone, for log stamps and stored dates.
class LocalTime {
public:
    LocalTime() = delete;

    static std::tm now();
    // Now through a strftime pattern; "" when the text would not fit in 64 characters.
    static std::string format(const char* pattern);
};

}  // namespace engine
