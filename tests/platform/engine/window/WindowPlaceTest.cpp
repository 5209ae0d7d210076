/*
 * Checks fitsOn against two displays side by side, which together span x from 0 to 3200.
 */
#include "engine/window/WindowPlace.h"

#include <gtest/gtest.h>

namespace {

using engine::WindowPlace;

TEST(WindowPlaceTest, APlaceFitsWhenItLiesWhollyOnOneDisplayAndIsLargeEnough) {
    const std::vector<WindowPlace> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // Equal edges count as inside, so a window filling its whole display still fits.
    EXPECT_TRUE((WindowPlace{0, 0, 1920, 1080}).fitsOn(displays));
    EXPECT_TRUE((WindowPlace{120, 80, 1000, 720}).fitsOn(displays));
    EXPECT_TRUE((WindowPlace{2000, 100, 1000, 720}).fitsOn(displays)) << "on the second display";
    // It ends at 1500 + 1000 = 2500, past the first display's edge at 1920; neighbouring displays
    // are not joined into one area.
    EXPECT_FALSE((WindowPlace{1500, 100, 1000, 720}).fitsOn(displays)) << "across both";
    EXPECT_FALSE((WindowPlace{3500, 100, 1000, 720}).fitsOn(displays)) << "beyond every display";
    EXPECT_FALSE((WindowPlace{-10, 0, 1000, 720}).fitsOn(displays));
    EXPECT_FALSE((WindowPlace{0, 0, 2560, 1440}).fitsOn(displays)) << "larger than any display";
    EXPECT_FALSE((WindowPlace{0, 0, 200, 100}).fitsOn(displays)) << "too small to use";
    EXPECT_FALSE((WindowPlace{0, 0, 1000, 720}).fitsOn({})) << "no display";
}

}  // namespace
