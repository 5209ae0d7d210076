/*
 * Compares pairs of recorded frames and checks which parts of the picture have to be drawn again.
 * Recordings are built by small helpers and passed to FrameDamage::between() through damage(). Its
 * answer has three forms: an empty list when nothing changed, a list of rectangles for local
 * changes, and no value when the whole frame must be redrawn. A separate test at the end covers
 * recognising software renderers by name.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/WindowRenderDevice.h"

namespace {

using namespace engine;

constexpr int kWidth = 400, kHeight = 200;
constexpr int kMargin = FrameDamage::kMargin;

// Frames as the renderer records them, built from a few drawing steps.
class FrameDamageTest : public ::testing::Test {
protected:
    // A texture's address only tells drawings apart; it is never read.
    static void quad(FrameRecording& frame, float x, float y, float w, float h, uint8_t alpha = 255) {
        const Vec2 corners[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
        frame.addQuad(reinterpret_cast<Texture2D*>(0x1000), corners, Rect(0, 0, 10, 10), Color4B(255, 255, 255, alpha));
    }
    static void fill(FrameRecording& frame, float x, float y, float w, float h) {
        const Vertex v[4] = {{{x, y + h}, Color4B::WHITE, {}},
                             {{x + w, y + h}, Color4B::WHITE, {}},
                             {{x + w, y}, Color4B::WHITE, {}},
                             {{x, y}, Color4B::WHITE, {}}};
        // Two triangles that share the diagonal from corner 0 to corner 2 make up the rectangle.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        frame.addTriangles(nullptr, v, 4, indices, 6);
    }
    // Keeps the order a recording needs here: clear first, then the drawings, then finish before
    // it is compared.
    static FrameRecording record(const std::function<void(FrameRecording&)>& draw, Color4B clear = Color4B::BLACK) {
        FrameRecording frame;
        frame.clear(clear);
        draw(frame);
        frame.finish();
        return frame;
    }
    static std::optional<std::vector<PixelRect>> damage(const FrameRecording& before, const FrameRecording& after) {
        return FrameDamage::between(before, after, kWidth, kHeight);
    }
    // Expected rectangles are widened by the margin on all sides and then cut to the picture, so
    // the tests can state the bare geometry of a change.
    static PixelRect grown(PixelRect rect) { return rect.grown(kMargin).intersection({0, 0, kWidth, kHeight}); }
};

TEST_F(FrameDamageTest, ChangedDrawingsGiveWhereTheyWereAndWhereTheyAre) {
    const auto scene = [](float spriteX, uint8_t alpha) {
        return record([=](FrameRecording& f) {
            fill(f, 0, 0, kWidth, kHeight);
            quad(f, spriteX, 20, 30, 30);
            quad(f, 300, 150, 20, 20, alpha);
        });
    };
    const FrameRecording base = scene(10, 255);
    EXPECT_EQ(damage(base, scene(10, 255)), std::vector<PixelRect>{}) << "the same frame";
    // The sprite covered x 10 to 40 and now covers 20 to 50. Together that is 10 to 50, a width of
    // 40 at the unchanged height of 30.
    EXPECT_EQ(damage(base, scene(20, 255)), std::vector<PixelRect>{grown({10, 20, 40, 30})}) << "moved";
    EXPECT_EQ(damage(base, scene(10, 128)), std::vector<PixelRect>{grown({300, 150, 20, 20})}) << "faded";
    // Two changes far apart stay two rectangles.
    const auto both = damage(base, scene(20, 128));
    // The moved sprite and the faded one lie in opposite corners, and one rectangle around both
    // would redraw mostly unchanged picture.
    ASSERT_TRUE(both);
    EXPECT_EQ(both->size(), 2u);
    // A drawing added or taken away: where it is or was.
    const FrameRecording added = record([](FrameRecording& f) {
        fill(f, 0, 0, kWidth, kHeight);
        quad(f, 10, 20, 30, 30);
        // Inserted in the middle of the list, so the drawing after it shifts by one place. That
        // one must still be matched with its old self and stay out of the damage.
        quad(f, 100, 100, 8, 8);
        quad(f, 300, 150, 20, 20);
    });
    EXPECT_EQ(damage(base, added), std::vector<PixelRect>{grown({100, 100, 8, 8})});
    EXPECT_EQ(damage(added, base), std::vector<PixelRect>{grown({100, 100, 8, 8})});
    // Off the picture, a change leaves nothing to draw; at its edge, only what is inside.
    EXPECT_EQ(damage(base, record([](FrameRecording& f) {
                         fill(f, 0, 0, kWidth, kHeight);
                         quad(f, 10, 20, 30, 30);
                         // The last quad moves from (300, 150) to (390, 190), so both places span
                         // 300 to 410 by 150 to 210. That is the 110 x 60 expected below, of which
                         // grown() keeps the part inside 400 x 200.
                         quad(f, 390, 190, 20, 20);
                     })),
              std::vector<PixelRect>{grown({300, 150, 110, 60})});
}

TEST_F(FrameDamageTest, ClipsTheClearColourAndLargeChangesAskForTheWholeFrame) {
    const auto clipped = [](float stencilX, float contentX) {
        return record([=](FrameRecording& f) {
            fill(f, 0, 0, 50, 50);
            // The drawings up to beginClipContent form the stencil, and those up to endClip are
            // the content it limits.
            f.beginClip(false, 1.0f);
            fill(f, stencilX, 0, 100, 100);
            f.beginClipContent();
            quad(f, contentX, 10, 20, 20);
            f.endClip();
        });
    };
    const FrameRecording base = clipped(0, 10);
    // A changed stencil can show or hide content whose own drawing did not change, so comparing
    // drawings one by one is not enough and the whole frame is asked for.
    EXPECT_EQ(damage(base, clipped(5, 10)), std::nullopt) << "the stencil moved";
    // The content covered x 10 to 30 and now covers 30 to 50, which gives x 10 with width 40.
    EXPECT_EQ(damage(base, clipped(0, 30)), std::vector<PixelRect>{grown({10, 10, 40, 20})})
        << "inside the clip, the content's own change";
    EXPECT_EQ(damage(base, record([](FrameRecording& f) { fill(f, 0, 0, 50, 50); })), std::nullopt) << "the clip went";
    EXPECT_EQ(damage(base, record([](FrameRecording& f) {
                         fill(f, 0, 0, 50, 50);
                         // Stencil and content equal those of base, so the inverted flag is the
                         // sole difference.
                         f.beginClip(true, 1.0f);
                         fill(f, 0, 0, 100, 100);
                         f.beginClipContent();
                         quad(f, 10, 10, 20, 20);
                         f.endClip();
                     })),
              std::nullopt)
        << "inverted";
    const auto plain = [](Color4B clear, float size) {
        return record([=](FrameRecording& f) { quad(f, 0, 0, size, size); }, clear);
    };
    EXPECT_EQ(damage(plain(Color4B::BLACK, 10), plain(Color4B::WHITE, 10)), std::nullopt) << "clear colour";
    // Cut to the picture, the larger quad covers 250 x 200 = 50000 of 80000 pixels, about 62
    // percent.
    EXPECT_EQ(damage(plain(Color4B::BLACK, 10), plain(Color4B::BLACK, 250)), std::nullopt) << "over half";
}

TEST_F(FrameDamageTest, ManySmallChangesMergeIntoAFewRectanglesCoveringThemAll) {
    const auto sparks = [](float shift) {
        return record([=](FrameRecording& f) {
            // Ten columns 38 apart and four rows 45 apart; i = 23 lands at x = 3 * 38 = 114, y = 2
            // * 45 = 90. The whole division i / 10 is intended, as it picks the row.
            for (int i = 0; i < 40; ++i) quad(f, static_cast<float>(i % 10) * 38 + shift, (i / 10) * 45.0f, 4, 4);
        });
    };
    const FrameRecording before = sparks(0), after = sparks(2);
    const auto regions = damage(before, after);
    ASSERT_TRUE(regions);
    EXPECT_LE(regions->size(), FrameDamage::kMostRegions);
    for (const FrameRecording* frame : {&before, &after})
        for (const auto& command : frame->commands()) {
            // Both frames are checked, because the old places need repainting as much as the new
            // ones.
            const PixelRect bounds = FrameDamage::boundsOf(*frame, command).intersection({0, 0, kWidth, kHeight});
            bool covered = false;
            // The intersection equals the bounds when one region contains them completely. A spark
            // split between two regions would not count as covered.
            for (const PixelRect& region : *regions) covered = covered || region.intersection(bounds) == bounds;
            EXPECT_TRUE(covered) << bounds.x << "," << bounds.y;
        }
}

TEST(WindowRenderDeviceTest, OpenGlRenderersThatRunOnTheCpuAreTold) {
    for (const char* name :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "SWR (LLVM 12.0.0, 256 bits)"})
        EXPECT_TRUE(WindowRenderDevice::isSoftwareRasteriser(name)) << name;
    // An empty name is not taken for a software renderer.
    for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (radeonsi, navi23)",
                             "NVIDIA GeForce GTX 1650/PCIe/SSE2", ""})
        EXPECT_FALSE(WindowRenderDevice::isSoftwareRasteriser(name)) << name;
}

}  // namespace
