/*
 * Checks the number, clock and text helpers of Utils, mostly through tables that put ordinary
 * values next to the edges: empty text, negative numbers, integer limits and missing matches.
 * Where a helper reports through the log, a LogCapture is created before the call and its entries
 * are counted afterwards. Buffers returned by Utils::copy belong to the caller, so the tests free
 * them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "LogCapture.h"
#include "Utils/Utils.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(UtilsNumbers, ShortNumberKeepsTheFirstGroupUnrounded) {
    // Only the leading group of up to three digits is kept and the rest is cut off, so 1999 gives
    // 1K. The suffix follows from the number of groups dropped: one K, two M, three B, then KB, MB
    // and BB for four, five and six. LLONG_MAX drops six groups and leaves 9.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1999, "1K"},
        {-1500, "-1K"},
        {1234567, "1M"},
        {1234567890, "1B"},
        {1000000000000LL, "1KB"},
        {999000000000000000LL, "999MB"},
        {LLONG_MAX, "9BB"},
        {LLONG_MIN, "-9BB"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(Utils::shortNumBer(value), expected) << value;
}

TEST(UtilsNumbers, Num2TimePadsMinutesBelowTenMinutes) {
    // There is no hours field, so minutes run on: 3725 = 62 * 60 + 5.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {125, "02:05"}, {599, "09:59"}, {600, "10:00"}, {3725, "62:05"},
    };
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(Utils::num2Time(seconds), expected) << seconds;
}

TEST(UtilsNumbers, Str2NumReadsTheLeadingInteger) {
    // Leading blanks and a sign are accepted and reading stops at the first other character.
    // Values outside the int range are clamped to its limits.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  -7abc", -7},
        {"+3", 3},
        {"12.9", 12},
        {"abc", 0},
        {"", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Utils::str2num(text), expected) << text;
}

TEST(UtilsNumbers, DigitsAndUnitScalar) {
    const std::pair<int, int> digits[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {-12345, 1}, {INT_MAX, 10}};
    for (const auto& [n, expected] : digits) EXPECT_EQ(Utils::getNumDigits(n), expected) << n;

    // Values below 0 or from 1 upwards are clamped to 0 and 255. NaN fails every ordered
    // comparison, so its result of 0 is checked separately.
    const std::pair<float, int> bytes[] = {{-0.1f, 0}, {0.0f, 0}, {0.5f, 128}, {0.999f, 255}, {1.0f, 255}, {7.0f, 255}};
    for (const auto& [x, expected] : bytes) EXPECT_EQ(Utils::UnitScalarToByte(x), expected) << x;
    EXPECT_EQ(Utils::UnitScalarToByte(std::nanf("")), 0);
}

TEST(UtilsNumbers, BinarySearchGivesIndexOrComplementOfInsertionPoint) {
    int values[] = {1, 3, 5};
    // A missing key returns the complement of the place where it would be inserted: 4 belongs at
    // index 2, and ~2 = -3. The result is thus negative even for index 0, where ~0 = -1.
    const std::pair<int, int> cases[] = {{1, 0}, {3, 1}, {5, 2}, {0, -1}, {2, -2}, {4, -3}, {6, -4}};
    for (const auto& [key, expected] : cases) EXPECT_EQ(Utils::binarySearch(values, 3, key), expected) << key;
    EXPECT_EQ(Utils::binarySearch(nullptr, 0, 9), -1);
}

TEST(UtilsNumbers, RoundingAtDecimals) {
    EXPECT_DOUBLE_EQ(Utils::pround(2.345, 2), 2.35);
    // Halves go up towards positive infinity, so -2.5 becomes -2 and not -3.
    EXPECT_DOUBLE_EQ(Utils::pround(-2.5, 0), -2.0);
    // Negative decimals round to the left of the point, here to whole hundreds.
    EXPECT_DOUBLE_EQ(Utils::pround(1234.0, -2), 1200.0);
    EXPECT_DOUBLE_EQ(Utils::pfloor(2.349, 2), 2.34);
    EXPECT_DOUBLE_EQ(Utils::pfloor(-2.341, 2), -2.35);
    EXPECT_DOUBLE_EQ(Utils::pceil(2.341, 2), 2.35);
    // Quotients beyond 32 bits keep their value instead of wrapping.
    EXPECT_DOUBLE_EQ(Utils::pfloor(1e12 + 0.7, 0), 1e12);
    EXPECT_DOUBLE_EQ(Utils::pceil(1e12 + 0.2, 0), 1e12 + 1);
}

TEST(UtilsNumbers, RandomExpAvoidsTheExcludedValueAndLogsEveryDraw) {
    LogCapture log;
    // The first argument is excluded from the range given by the other two. Here nothing else can
    // be drawn, so the function gives up after 100 logged draws and returns the excluded value.
    EXPECT_EQ(Utils::randomExp(5, 5, 5), 5);
    const auto messages = log.messages();
    ASSERT_EQ(messages.size(), 100u);
    EXPECT_EQ(messages.front(), "randomExp 5 - 5");

    for (int i = 0; i < 200; ++i) {
        const int value = Utils::randomExp(1, 0, 2);
        EXPECT_TRUE(value == 0 || value == 2) << value;
    }
}

TEST(UtilsNumbers, ClocksAdvance) {
    const long long tick = Utils::GetTickCount();
    // Two calls may fall within the same tick, so equality is allowed.
    EXPECT_GE(Utils::GetTickCount(), tick);
    const long long now = Utils::currentTimeMillis();
    EXPECT_GT(now, 1600000000000LL);
    // The two clocks are read one after the other and cut to seconds, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(now / 1000), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(UtilsText, ReplaceAllNeverRescansInsertedText) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    // The search goes on behind the inserted text; otherwise replacing "a" with "aa" would never
    // end. An empty search text changes nothing.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},    {"abcabc", "bc", "", "aa"}, {"abc", "", "x", "abc"},
        {"a.b.c", ".", "..", "a..b..c"}, {"xyz", "q", "r", "xyz"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        Utils::replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text << " " << c.from;
    }
}

TEST(UtilsText, ReplaceStrReplacesOnlyTheFirst) {
    EXPECT_EQ(Utils::replaceStr("a-b-c", "-", "+"), "a+b-c");
    // Here an empty search text matches at the start, so the replacement is put in front, unlike
    // in replaceAll.
    EXPECT_EQ(Utils::replaceStr("abc", "", "x"), "xabc");
    EXPECT_EQ(Utils::replaceStr("abc", "z", "x"), "abc");
}

TEST(UtilsText, CaseCharAndAffixes) {
    // The last two bytes form one accented capital in UTF-8. Only ASCII letters are lowered, so
    // they must come through untouched.
    std::string text = "AbZ-\xC3\x89";
    Utils::toLowercase(text);
    EXPECT_EQ(text, "abz-\xC3\x89");
    Utils::replaceChar(text, 'z', '_');
    EXPECT_EQ(text, "ab_-\xC3\x89");

    EXPECT_TRUE(Utils::startsWith("abc", ""));
    EXPECT_TRUE(Utils::startsWith("abc", "ab"));
    EXPECT_FALSE(Utils::startsWith("ab", "abc"));
    EXPECT_TRUE(Utils::endsWith("abc", ""));
    EXPECT_TRUE(Utils::endsWith("abc", "bc"));
    EXPECT_FALSE(Utils::endsWith("bc", "abc"));
    EXPECT_FALSE(Utils::endsWith("abc", "ab"));
}

TEST(UtilsText, CopiesAreZeroFilledAndStayInsideTheText) {
    EXPECT_EQ(Utils::copy(nullptr), nullptr);
    EXPECT_EQ(Utils::copy(nullptr, 0, 3), nullptr);

    char* whole = Utils::copy("hello");
    EXPECT_STREQ(whole, "hello");
    // The buffer has to be released with std::free, not delete.
    std::free(whole);

    struct Case {
        int offset;
        unsigned length;
        const char* expected;
    };
    // A length beyond the end is cut, so offset 3 gives "lo". An offset outside the text gives an
    // empty string rather than null.
    const Case cases[] = {{1, 3, "ell"}, {3, 10, "lo"}, {5, 2, ""}, {9, 2, ""}, {-1, 2, ""}, {0, 0, ""}};
    for (const auto& c : cases) {
        char* part = Utils::copy("hello", c.offset, c.length);
        ASSERT_NE(part, nullptr);
        EXPECT_STREQ(part, c.expected) << c.offset << "," << c.length;
        // The buffer holds length + 1 bytes, and all those behind the text are zero: for offset 3
        // and length 10, indices 2 to 10.
        for (unsigned i = std::strlen(part); i <= c.length; ++i) EXPECT_EQ(part[i], '\0');
        std::free(part);
    }
}

TEST(UtilsText, SplitReadsPiecesLineByLine) {
    // A separator at the end doesn't open another piece, so "a,b," gives two and "," a single
    // empty one. Empty pieces at the start or in the middle are kept.
    const std::pair<const char*, Pieces> cases[] = {
        {"", {}},          {"a", {"a"}}, {"a,b", {"a", "b"}}, {"a,b,", {"a", "b"}}, {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}}, {",", {""}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Utils::split(text, ','), expected) << text;
}

TEST(UtilsText, SplitByRegexYieldsTheTextBetweenMatches) {
    // An empty text gives one empty piece here, while split gives none. Both function names must
    // behave alike.
    const std::tuple<const char*, const char*, Pieces> cases[] = {
        {"a1b22c", "[0-9]+", {"a", "b", "c"}},
        {"a, b ,c", "\\s*,\\s*", {"a", "b", "c"}},
        {"abc", ",", {"abc"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {"", ",", {""}},
    };
    for (const auto& [text, pattern, expected] : cases) {
        EXPECT_EQ(Utils::splitByRegex(text, pattern), expected) << text;
        EXPECT_EQ(Utils::Split(text, pattern), expected) << text;
    }
    LogCapture log;
    // An invalid pattern gives an empty list and one log line instead of letting an exception out.
    EXPECT_TRUE(Utils::splitByRegex("abc", "(").empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
