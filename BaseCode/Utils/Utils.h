#pragma once
#include <string>

// Static helpers of the framework: log fields, number texts, random numbers and dates.
class Utils {
public:
    // Local time now as "[%d-%m-%Y %H-%M-%S]".
    static std::string systime();
    // The text after the last "/" or "\\" of path; "" when there is none.
    static std::string fileName(const char* path);
    static std::string num2str(long long value);
    // Digits grouped by three with "." counted from the right: 1234567 -> "1.234.567".
    static std::string pointNumber(long long value);
    // min + (next value of the C library's 48-bit generator mod (max - min + 1)).
    static int random(int min, int max);
    // Today's local date as "%d-%m-%Y".
    static std::string saveLocalDate();
    // 1 when date (as saveLocalDate writes it) is before today or empty, 0 today, -1 later.
    static int compareLocalDate(const std::string& date);
};
