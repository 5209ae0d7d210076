/*
 * Compares the inline rounding functions with std::round and std::lround, over picked floats and a
 * sweep from about -125 to 125.
 */
#include "engine/render/PixelRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::device_pixels::rounded;
using engine::device_pixels::roundedToInt;

// The inline rounding gives the C library's answer everywhere, the halves and the values next
// to them above all.
TEST(PixelRoundingTest, RoundingIsTheLibrarysHalvesAwayFromZero) {
    // Adding 0.5f to this value gives 1.0f in float arithmetic, so rounding by add-and-floor would
    // wrongly answer 1 instead of 0.
    const float belowHalf = std::nextafter(0.5f, 0.0f);
    std::vector<float> values = {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, belowHalf, -belowHalf,
                                 std::nextafter(1.5f, 2.0f), std::nextafter(2.5f, 2.0f), 823.497f, 92.5f,
                                 8388607.5f, 8388608.0f, -8388609.0f, 16777215.0f, 1e9f, -1e9f};
    for (int i = -2000; i <= 2000; ++i) values.push_back(static_cast<float>(i) * 0.0625f + 0.001f * (i % 7));
    for (const float value : values) {
        EXPECT_EQ(rounded(value), std::round(value)) << value;
        // EXPECT_EQ takes -0.0f and 0.0f as equal, so the sign is compared apart: -0.25f must
        // round to -0.0f.
        EXPECT_EQ(std::signbit(rounded(value)), std::signbit(std::round(value))) << value;
        if (std::fabs(value) < static_cast<float>(std::numeric_limits<int>::max())) {
            EXPECT_EQ(roundedToInt(value), std::lround(value)) << value;
        }
    }
}

}  // namespace
