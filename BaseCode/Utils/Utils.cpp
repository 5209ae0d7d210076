#include "Utils/Utils.h"

#include <cstdlib>
#include <ctime>

#include "engine/base/Log.h"

std::string Utils::systime() { return engine::Log::timeStamp(); }

std::string Utils::fileName(const char* path) { return engine::Log::shortFileName(path); }

std::string Utils::num2str(long long value) { return std::to_string(value); }

std::string Utils::pointNumber(long long value) {
    const bool negative = value < 0;
    // Work on the unsigned magnitude so the smallest long long has a text too.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text;
    const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    text.append(digits, 0, first);
    for (size_t i = first; i < digits.size(); i += 3) {
        text.push_back('.');
        text.append(digits, i, 3);
    }
    return negative ? "-" + text : text;
}

int Utils::random(int min, int max) {
    const long long span = static_cast<long long>(max) - min + 1;
    if (span <= 0) return min;
    return static_cast<int>(min + lrand48() % span);
}

std::string Utils::saveLocalDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%d-%m-%Y", &local);
    return buffer;
}

int Utils::compareLocalDate(const std::string& date) {
    if (date.empty()) return 1;
    auto field = [&date](size_t from, size_t count) {
        return from + count <= date.size() ? std::atoi(date.substr(from, count).c_str()) : 0;
    };
    const int day = field(0, 2), month = field(3, 2), year = field(6, 4);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int today[3] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    const int given[3] = {year, month, day};
    for (int i = 0; i < 3; ++i) {
        if (given[i] < today[i]) return 1;
        if (given[i] > today[i]) return -1;
    }
    return 0;
}
