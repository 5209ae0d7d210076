/*
 * Checks the number, file name, random and date helpers of Utils. Fixed results are compared
 * through tables, random ones through repeated draws against their bounds. Dates depend on the
 * clock, so their expected texts are computed from the current day by localDate.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Utils/Utils.h"

namespace {

TEST(Utils, NumberTexts) {
    struct Case {
        long long value;
        const char* plain;
        const char* grouped;
    };
    // Dots are set every three digits from the right and the sign isn't counted, so -100000 has no
    // dot after the minus. LLONG_MIN has no positive counterpart, so it can't simply be negated.
    const std::vector<Case> cases = {
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1000", "1.000"},
        {-1234, "-1234", "-1.234"},
        {1234567, "1234567", "1.234.567"},
        {-100000, "-100000", "-100.000"},
        {LLONG_MIN, "-9223372036854775808", "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::num2str(c.value), c.plain);
        EXPECT_EQ(Utils::pointNumber(c.value), c.grouped);
    }
}

TEST(Utils, FileNameIsTheTextAfterTheLastSeparator) {
    // Both slash kinds separate; without one the result is empty, not the whole text.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"a/b/UserInfo.cpp", "UserInfo.cpp"},
        {"C:\\src\\Game.cpp", "Game.cpp"},
        {"mixed/dir\\File.h", "File.h"},
        {"NoSeparator.cpp", ""},
        {"ends/with/", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(Utils::fileName(path), name) << path;
    EXPECT_EQ(Utils::fileName(nullptr), "");
}

TEST(Utils, RandomStaysWithinItsBounds) {
    EXPECT_EQ(Utils::random(3, 3), 3);
    std::set<int> seen;
    // Both bounds are included. With even odds, 200 draws miss one of the two values with a chance
    // of only 2^-199.
    for (int i = 0; i < 200; ++i) seen.insert(Utils::random(0, 1));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    for (int i = 0; i < 200; ++i) {
        const int value = Utils::random(-5, 5);
        EXPECT_GE(value, -5);
        EXPECT_LE(value, 5);
    }
    // The width of this range doesn't fit in an int.
    const int wide = Utils::random(INT_MIN, INT_MAX);
    EXPECT_GE(wide, INT_MIN);
}

// Gives the local date dayOffset days from now as day-month-year, counting 86400 seconds per day.
std::string localDate(int dayOffset) {
    std::time_t when = std::time(nullptr) + dayOffset * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d-%m-%Y", &local);
    return text;
}

TEST(Utils, DatesAreComparedWithToday) {
    EXPECT_EQ(Utils::saveLocalDate(), localDate(0));
    // The result is 1 for a past or empty date, 0 for today and -1 for a future one. The text
    // begins with the day, so plain text order wouldn't follow the calendar.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 1},
        {localDate(0), 0},
        {localDate(-1), 1},
        {localDate(-400), 1},
        {localDate(1), -1},
        {localDate(40), -1},
        {"01-01-1999", 1},
        {"31-12-2999", -1},
    };
    for (const auto& [date, expected] : cases) EXPECT_EQ(Utils::compareLocalDate(date), expected) << date;
}

TEST(Utils, SystimeHasTheLogStampForm) {
    EXPECT_TRUE(std::regex_match(Utils::systime(), std::regex(R"(\[\d\d-\d\d-\d{4} \d\d-\d\d-\d\d\])")))
        << Utils::systime();
}

}  // namespace
