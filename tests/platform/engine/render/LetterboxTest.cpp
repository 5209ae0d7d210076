/*
 * Checks the placement of a 1280 x 720 picture inside outputs of other sizes, and the way back
 * from output points to picture pixels. The strict mapping yields nothing in the bars, while the
 * clamped one moves such points to the nearest picture edge.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Letterbox.h"

namespace {

using engine::Letterbox;
using engine::Vec2;

TEST(LetterboxTest, ThePictureFitsAtItsAspectCentredWithBarsOnTheLongSides) {
    struct Case {
        int outputWidth, outputHeight;
        std::vector<int> placement;  // x, y, width, height
    };
    // The smaller of the two ratios decides the scale. For 1000 x 720 it is 1000 / 1280 = 0.78125,
    // so the height is 562.5, rounded to 563, and the upper bar is 78. An output without width
    // shows nothing and gives all zeros.
    const std::vector<Case> cases{
        {1280, 720, {0, 0, 1280, 720}},   {960, 720, {0, 90, 960, 540}}, {1000, 720, {0, 78, 1000, 563}},
        {1920, 1080, {0, 0, 1920, 1080}}, {800, 600, {0, 75, 800, 450}}, {1920, 720, {320, 0, 1280, 720}},
        {2560, 1440, {0, 0, 2560, 1440}}, {1, 1, {0, 0, 1, 1}},          {0, 720, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Letterbox box(1280, 720, c.outputWidth, c.outputHeight);
        EXPECT_EQ((std::vector<int>{box.x(), box.y(), box.width(), box.height()}), c.placement)
            << c.outputWidth << "x" << c.outputHeight;
    }
}

TEST(LetterboxTest, PointsMapBackToPicturePixelsAndBarsToNothing) {
    const Letterbox box(1280, 720, 960, 720);  // picture at y 90..630, 0.75 output pixels per picture pixel
    ASSERT_TRUE(box.toPicture({0, 90}));
    EXPECT_EQ(*box.toPicture({0, 90}), Vec2(0, 0));
    // 247.5 / 0.75 = 330, and (380.25 - 90) / 0.75 = 387.
    EXPECT_EQ(*box.toPicture({247.5f, 380.25f}), Vec2(330, 387));
    // The far edges are exclusive: y 630 and x 960 are already outside.
    for (Vec2 bar : {Vec2(480, 89.9f), Vec2(480, 630), Vec2(-1, 300), Vec2(960, 300)})
        EXPECT_FALSE(box.toPicture(bar)) << bar.x << "," << bar.y;
    EXPECT_EQ(box.toPictureClamped({480, 10}), Vec2(640, 0));
    // Unlike toPicture, clamping can return the far edge itself, 1280 and 720.
    EXPECT_EQ(box.toPictureClamped({2000, 700}), Vec2(1280, 720));
    EXPECT_FALSE(Letterbox(1280, 720, 0, 0).toPicture({0, 0})) << "nothing shows";
}

}  // namespace
