/*
 * Checks the text LocalTime::format makes from a pattern and where its length limit lies.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/base/LocalTime.h"

namespace {

using engine::LocalTime;

TEST(LocalTime, FormatsNowThroughThePattern) {
    EXPECT_TRUE(std::regex_match(LocalTime::format("[%d-%m-%Y %H-%M-%S]"),
                                 std::regex(R"(\[\d\d-\d\d-\d{4} \d\d-\d\d-\d\d\])")));
    // A calendar day is never 0: the local time was filled in.
    EXPECT_GE(LocalTime::now().tm_mday, 1);
}

TEST(LocalTime, ATextTooLongForItsBufferIsEmptyNotCutOrGarbled) {
    // The limit lies between these two lengths: 63 characters come back whole, 64 give an empty
    // string.
    EXPECT_EQ(LocalTime::format(std::string(64, 'x').c_str()), "");
    EXPECT_EQ(LocalTime::format(std::string(63, 'x').c_str()), std::string(63, 'x'));
    EXPECT_EQ(LocalTime::format(""), "");
}

}  // namespace
