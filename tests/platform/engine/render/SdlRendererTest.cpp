/*
 * Drives the SDL renderer on a small offscreen picture and judges it by the pixels read back and
 * by its own reports: pixels masked, device draws made, and whether the last frame was drawn at
 * all. A test hands its drawing calls to frame() as a lambda, which runs them between beginFrame
 * and endFrame and returns the picture; whiteArea() then reduces that to bounds and a count. The
 * renderer compares and remembers frames across calls, so the order of frames within a test
 * matters, and invalidate() is what forces an equal frame to be drawn again. The last test needs
 * no renderer and checks the blending of two images by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "engine/StageFixture.h"
#include "engine/render/ComposedCopies.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// The fixture, Clips, Turned pictures, Frames drawn again, Composed copies

// ---- [SECTION] The fixture ----
namespace {

using namespace engine;

constexpr int kWidth = 200, kHeight = 100;

// The renderer driven directly, in output pixels (y down), on a small offscreen picture.
class SdlRendererTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        m_renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, which
        // copes with a null renderer and an empty texture list.
        ASSERT_NE(m_renderer, nullptr);
    }
    void TearDown() override {
        // The reverse of SetUp: textures go while the renderer still exists, then the renderer,
        // then what the base fixture set up.
        for (Texture2D* texture : m_textures) texture->release();
        m_renderer.reset();
        StageFixture::TearDown();
    }
    // Makes a white texture of one alpha throughout. The fixture retains it and gives that
    // reference back in TearDown, so a test that releases one earlier must also take it out of
    // m_textures.
    Texture2D* texture(int width, int height, uint8_t alpha) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = alpha;
        Texture2D* made = Texture2D::createWithImage(Image(width, height, std::move(pixels), alpha < 255));
        made->retain();
        m_textures.push_back(made);
        return made;
    }
    // Without a texture the rectangle is plain colour. Corners run bottom left, bottom right, top
    // right, top left (y down), and the two triangles share the diagonal from corner 0 to corner
    // 2.
    void fill(float x0, float y0, float x1, float y1, Color4B color = Color4B::WHITE) {
        const Vertex vertices[4] = {
            {{x0, y1}, color, {}}, {{x1, y1}, color, {}}, {{x1, y0}, color, {}}, {{x0, y0}, color, {}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        m_renderer->drawTriangles(nullptr, vertices, 4, indices, 6);
    }
    void triangle(Vec2 a, Vec2 b, Vec2 c) {
        const Vertex vertices[3] = {{a, Color4B::WHITE, {}}, {b, Color4B::WHITE, {}}, {c, Color4B::WHITE, {}}};
        const int indices[3] = {0, 1, 2};
        m_renderer->drawTriangles(nullptr, vertices, 3, indices, 3);
    }
    // The source rectangle is the whole texture, so the picture is scaled to the target: a 4 x 4
    // texture drawn from 10 to 30 is enlarged five times. Corner order is that of fill().
    void quad(Texture2D* texture, float x0, float y0, float x1, float y1) {
        const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        m_renderer->drawQuad(
            texture, corners,
            Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())),
            Color4B::WHITE);
    }
    // Keeps the order the renderer needs: what is drawn between beginClip and beginClipContent
    // shapes the stencil, and what follows up to endClip is cut by it. Calling clip() again inside
    // `content` nests the clips.
    void clip(bool inverted, const std::function<void()>& stencil, const std::function<void()>& content,
              float threshold = 1.0f) {
        m_renderer->beginClip(inverted, threshold);
        stencil();
        m_renderer->beginClipContent();
        content();
        m_renderer->endClip();
    }
    // The pixels are read back whether or not endFrame found anything to draw, so a skipped frame
    // returns what the surface still holds. The black background keeps untouched pixels out of
    // whiteArea().
    Image frame(const std::function<void()>& draw) {
        m_renderer->beginFrame(Color4B::BLACK);
        draw();
        m_renderer->endFrame();
        return m_renderer->readPixels();
    }
    // The white pixels' bounds as x0, y0, x1, y1 (exclusive), and how many there are.
    static std::vector<int> whiteArea(const Image& image) {
        // The bounds start inside out, so a picture without white comes back as {200, 100, 0, 0,
        // 0}, which is what the empty stencil case expects.
        int x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0, count = 0;
        // Red and green must both pass 128, so a pure red fill is not counted as white.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.pixelAt(x, y)[0] > 128 && image.pixelAt(x, y)[1] > 128) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                    ++count;
                }
        return {x0, y0, x1, y1, count};
    }

    std::shared_ptr<SdlRenderer> m_renderer;
    std::vector<Texture2D*> m_textures;
};

// ---- [SECTION] Clips ----
TEST_F(SdlRendererTest, RectangleStencilsClipWithTheClipRectangleAndNestedOnesIntersect) {
    // The content fills the whole output, so the white that remains is exactly the shape the clip
    // lets through.
    auto cover = [this] { fill(0, 0, kWidth, kHeight); };
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<int> white;
    };
    const std::vector<Case> cases{
        {"filled rectangle",
         [&] {
             clip(
                 false, [&] { fill(10, 20, 110, 60); }, cover);
         },
         {10, 20, 110, 60, 4000}},
        {"opaque picture",
         [&] {
             clip(
                 false, [&] { quad(texture(8, 8, 255), 30, 5, 70, 95); }, cover);
         },
         {30, 5, 70, 95, 3600}},
        {"picture solid above the threshold",
         [&] {
             // Alpha 128 is about 0.5, above the threshold of 0.25, so the whole picture counts as
             // solid and its stencil is a plain rectangle of 40 x 90 = 3600 pixels.
             clip(
                 false, [&] { quad(texture(8, 8, 128), 30, 5, 70, 95); }, cover, 0.25f);
         },
         {30, 5, 70, 95, 3600}},
        {"nested",
         [&] {
             clip(
                 false, [&] { fill(10, 10, 110, 90); },
                 [&] {
                     // The outer clip spans 10 to 110 by 10 to 90 and the inner 60 to 200 by 0 to
                     // 50; they share 60 to 110 by 10 to 50, or 50 x 40 = 2000 pixels.
                     clip(
                         false, [&] { fill(60, 0, 200, 50); }, cover);
                 });
         },
         {60, 10, 110, 50, 2000}},
        {"beyond the picture",
         [&] {
             clip(
                 false, [&] { fill(150, -20, 260, 40); }, cover);
         },
         {150, 0, 200, 40, 2000}},
        {"empty stencil",
         [&] {
             // A stencil with nothing drawn in it lets nothing through, rather than leaving the
             // content unclipped.
             clip(
                 false, [] {}, cover);
         },
         {kWidth, kHeight, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(whiteArea(frame(c.draw)), c.white) << c.name;
        // The right pixels alone could also come from a mask; zero masked pixels shows that the
        // clip rectangle did the work.
        EXPECT_EQ(m_renderer->getMaskedPixels(), 0u) << c.name;
    }
}

TEST_F(SdlRendererTest, ShapedStencilsMaskOnlyOverTheirBounds) {
    auto cover = [this] { fill(0, 0, kWidth, kHeight); };
    // A right triangle of 40 x 40: about half its bounding square shows.
    const Image shaped = frame([&] {
        clip(
            false,
            [&] {
                triangle({20, 20}, {60, 20}, {20, 60});
            },
            cover);
    });
    const std::vector<int> area = whiteArea(shaped);
    EXPECT_EQ(area[0], 20);
    EXPECT_EQ(area[1], 20);
    EXPECT_NEAR(area[2], 60, 1);
    EXPECT_NEAR(area[3], 60, 1);
    // Half of 40 x 40 is 800; the margin allows for how the slanted edge's pixels are counted.
    EXPECT_NEAR(area[4], 800, 60);
    // The mask covers the triangle's bounding square, 40 x 40, not the 20000 pixels of the whole
    // output.
    EXPECT_EQ(m_renderer->getMaskedPixels(), 1600u);

    // A picture with see-through texels is no rectangle; neither is an inverted one.
    frame([&] {
        // Alpha 0 is below the threshold of 0.5, so no texel passes, yet the mask still spans the
        // drawn 50 x 50.
        clip(
            false, [&] { quad(texture(8, 8, 0), 0, 0, 50, 50); }, cover, 0.5f);
    });
    EXPECT_EQ(m_renderer->getMaskedPixels(), 2500u);
    const Image inverted = frame([&] {
        clip(
            true, [&] { fill(10, 20, 110, 60); }, cover);
    });
    // Inverting shows everything but the rectangle: 20000 - 4000 = 16000 pixels.
    EXPECT_EQ(whiteArea(inverted)[4], kWidth * kHeight - 4000);
    EXPECT_LE(m_renderer->getMaskedPixels(), static_cast<size_t>(kWidth * kHeight));

    // A rectangle inside a shaped clip still clips, in the shaped clip's own target.
    const Image inner = frame([&] {
        clip(
            false,
            [&] {
                triangle({0, 0}, {100, 0}, {0, 100});
            },
            [&] {
                clip(
                    false, [&] { fill(10, 10, 30, 30); }, cover);
            });
    });
    // The square's far corner, 30 + 30 = 60, lies well inside the triangle's long edge, where x +
    // y = 100, so the outer clip cuts nothing off and 20 x 20 pixels remain.
    EXPECT_EQ(whiteArea(inner), (std::vector<int>{10, 10, 30, 30, 400}));

    // Content wholly outside its stencil (a panel kept above its window) shows nothing and
    // costs no masking; only where the two meet is masked.
    const Image outside = frame([&] {
        clip(
            false,
            [&] {
                triangle({20, 20}, {60, 20}, {20, 60});
            },
            [&] { fill(100, 0, 150, 40); });
    });
    EXPECT_EQ(whiteArea(outside)[4], 0);
    EXPECT_EQ(m_renderer->getMaskedPixels(), 0u);
    frame([&] {
        clip(
            false,
            [&] {
                triangle({20, 20}, {60, 20}, {20, 60});
            },
            [&] { fill(40, 0, 150, 40); });
    });
    // The content starts at x 40 and ends at y 40, while the stencil's bounds are 20 to 60 both
    // ways; they meet in 40 to 60 by 20 to 40.
    EXPECT_EQ(m_renderer->getMaskedPixels(), 20u * 20u);
}

// ---- [SECTION] Turned pictures ----
// A picture turned as a whole is drawn as one turned copy on the software renderer; it must
// land, face and mirror as its two triangles would.
TEST_F(SdlRendererTest, APictureTurnedAsAWholeLandsAndFacesAsItsTrianglesWould) {
    std::vector<uint8_t> pixels(20 * 10 * 4, 255);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) pixels[(y * 20 + x) * 4 + (x < 10 ? 1 : 0)] = 0;  // left magenta, right cyan
    Texture2D* picture = Texture2D::createWithImage(Image(20, 10, std::move(pixels), false));
    picture->retain();
    m_textures.push_back(picture);
    const Vec2 centre{50, 50};
    for (const double degrees : {30.0, -70.0, 200.0})
        for (const bool mirrored : {false, true}) {
            // Picture offsets (right, down) to the screen, turned clockwise.
            const double a = degrees * std::numbers::pi / 180;
            // With y down, a positive angle turns clockwise: at 30 degrees the offset (10, 0)
            // lands about 8.7 right of the centre and 5 below it.
            const auto place = [&](float right, float down) {
                return Vec2{centre.x + static_cast<float>(std::cos(a) * right - std::sin(a) * down),
                            centre.y + static_cast<float>(std::sin(a) * right + std::cos(a) * down)};
            };
            // A negative side swaps the left and right corners, which mirrors the picture and
            // reverses the way its corners wind. The size stays 20 x 10, so no scaling blurs the
            // colours.
            const float side = mirrored ? -10.0f : 10.0f;
            const Vec2 corners[4] = {place(-side, 5), place(side, 5), place(side, -5), place(-side, -5)};
            const Image image = frame([&] { m_renderer->drawQuad(picture, corners, Rect(0, 0, 20, 10), Color4B::WHITE); });
            // Samples the frame at a picture offset. The offsets used below keep at least 2 pixels
            // from the edges and 6 from the colour seam, so exact colours can be expected.
            const auto colourAt = [&](float right, float down) {
                const Vec2 p = place(right, down);
                const uint8_t* c = image.pixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
                return std::make_tuple(c[0], c[1], c[2]);
            };
            const auto magenta = std::make_tuple(uint8_t{255}, uint8_t{0}, uint8_t{255});
            const auto cyan = std::make_tuple(uint8_t{0}, uint8_t{255}, uint8_t{255});
            const auto black = std::make_tuple(uint8_t{0}, uint8_t{0}, uint8_t{0});
            const std::string name = std::to_string(degrees) + (mirrored ? " mirrored" : "");
            EXPECT_EQ(colourAt(-6, 0), mirrored ? cyan : magenta) << name;
            EXPECT_EQ(colourAt(6, 0), mirrored ? magenta : cyan) << name;
            EXPECT_EQ(colourAt(-6, -3), mirrored ? cyan : magenta) << name;
            EXPECT_EQ(colourAt(6, 3), mirrored ? magenta : cyan) << name;
            // These points lie 3 pixels outside the half height of 5 or the half width of 10, so a
            // copy that is too large or misplaced shows up here.
            for (const auto& [right, down] : {std::pair{0.0f, 8.0f}, {0.0f, -8.0f}, {13.0f, 0.0f}, {-13.0f, 0.0f}})
                EXPECT_EQ(colourAt(right, down), black) << name << ": nothing at " << right << "," << down;
        }
}

// ---- [SECTION] Frames drawn again ----
TEST_F(SdlRendererTest, AFrameEqualToTheLastIsNotDrawnAgain) {
    Texture2D* picture = texture(4, 4, 255);
    // The clip is there so that clipped drawings take part in the comparison of frames too. Its
    // red fill does not count as white, so the left bound whiteArea() gives is the picture's own
    // x.
    auto scene = [&](float x) {
        return [this, picture, x] {
            quad(picture, x, 10, x + 20, 30);
            clip(
                false, [&] { fill(0, 0, 100, 100); }, [&] { fill(5, 5, 15, 15, Color4B::RED); });
        };
    };
    frame(scene(10));
    EXPECT_TRUE(m_renderer->frameDrawn());
    frame(scene(10));
    EXPECT_TRUE(m_renderer->frameDrawn()) << "once more, the scaled picture now from its resampled copy";
    frame(scene(10));
    EXPECT_FALSE(m_renderer->frameDrawn());
    const Image moved = frame(scene(11));
    EXPECT_TRUE(m_renderer->frameDrawn());
    EXPECT_EQ(whiteArea(moved)[0], 11) << "the surface shows the new frame";
    const Image again = frame(scene(11));
    EXPECT_FALSE(m_renderer->frameDrawn());
    EXPECT_EQ(whiteArea(again)[0], 11) << "and still does after a skipped one";
    m_renderer->invalidate();
    frame(scene(11));
    EXPECT_TRUE(m_renderer->frameDrawn());
    // What moves wholly beyond the picture changes nothing in it.
    for (float y : {-40.0f, -30.0f, 100.0f, 120.0f}) {
        // At y -30 the picture ends at row -10, and at 100 it starts just past the last row, 99,
        // so the visible result equals the frame before.
        frame([&] {
            scene(11)();
            quad(picture, 50, y, 70, y + 20);
        });
        EXPECT_FALSE(m_renderer->frameDrawn()) << y;
    }
    // From -19 to 1 the picture covers row 0, which is enough to make the frame differ.
    frame([&] {
        scene(11)();
        quad(picture, 50, -19, 70, 1);
    });
    EXPECT_TRUE(m_renderer->frameDrawn()) << "one row shows";
}

TEST_F(SdlRendererTest, APictureKeptAtAnotherSizeLooksTheSameOnceResampledForThatSize) {
    std::vector<uint8_t> pixels(8 * 8 * 4);
    for (int i = 0; i < 64; ++i) {
        // Red grows by 32 a column and green by 32 a row, so a copy that is shifted, flipped or
        // badly scaled changes colour.
        pixels[i * 4] = static_cast<uint8_t>(i % 8 * 32);
        pixels[i * 4 + 1] = static_cast<uint8_t>(i / 8 * 32);
        pixels[i * 4 + 2] = 128;
        pixels[i * 4 + 3] = 255;
    }
    Texture2D* gradient = Texture2D::createWithImage(Image(8, 8, std::move(pixels), false));
    gradient->retain();
    m_textures.push_back(gradient);
    std::vector<Image> frames;
    for (const auto& [x0, x1] : {std::pair{10.0f, 50.0f}, std::pair{10.0f, 50.0f}, std::pair{10.0f, 50.0f},
                                 std::pair{20.0f, 36.0f}, std::pair{20.0f, 36.0f}}) {
        // Without this, equal frames would be skipped and the comparison would set a picture
        // against itself instead of against its resampled copy.
        m_renderer->invalidate();
        frames.push_back(frame([&] { quad(gradient, x0, 10, x1, 50); }));
    }
    auto largestDifference = [](const Image& a, const Image& b) {
        int largest = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    largest = std::max(largest, std::abs(a.pixelAt(x, y)[c] - b.pixelAt(x, y)[c]));
        return largest;
    };
    // Enlarged, then shrunk: the first frame at a size is filtered as drawn, later ones resampled.
    EXPECT_LE(largestDifference(frames[0], frames[2]), 24);
    EXPECT_LE(largestDifference(frames[3], frames[4]), 24);
    // Guards the two checks above: were 24 too generous a limit, this difference would not exceed
    // it either.
    EXPECT_GT(largestDifference(frames[2], frames[3]), 24) << "the sizes differ";
}

TEST_F(SdlRendererTest, ATextureThatGoesForcesTheNextFrame) {
    Texture2D* first = texture(4, 4, 255);
    frame([&] { quad(first, 0, 0, 10, 10); });
    frame([] {});
    EXPECT_TRUE(m_renderer->frameDrawn());
    frame([] {});
    EXPECT_FALSE(m_renderer->frameDrawn());
    // A new texture can take a freed one's address: a frame naming that address must be drawn.
    Texture2D* second = texture(4, 4, 255);
    frame([&] { quad(second, 0, 0, 10, 10); });
    // Index 1 is `second`, as `first` was made before it. It leaves the list because it is
    // released here, and TearDown would otherwise release it once more.
    m_textures.erase(m_textures.begin() + 1);
    second->release();
    frame([] {});
    EXPECT_TRUE(m_renderer->frameDrawn());
}

}  // namespace

// ---- [SECTION] Composed copies ----
namespace {

// Tiles with a picture on each, as a board draws them: one copy a tile once the pairs are seen
// twice, looking as the two drawn apart do.
TEST_F(SdlRendererTest, APictureOnItsTileIsOneCopyOfTheTwoComposedAndLooksTheSame) {
    std::vector<uint8_t> pixels(12 * 12 * 4);
    for (int i = 0; i < 144; ++i) {
        pixels[i * 4] = static_cast<uint8_t>(i % 12 * 20);
        pixels[i * 4 + 1] = 40;
        pixels[i * 4 + 2] = static_cast<uint8_t>(i / 12 * 20);
        // As 12 is a multiple of 3, the alphas form columns of clear, half and solid, so a single
        // picture tries all three over the tile, itself see-through at alpha 200.
        pixels[i * 4 + 3] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i % 3 == 1 ? 128 : 255);
    }
    Texture2D* picture = Texture2D::createWithImage(Image(12, 12, std::move(pixels), true));
    picture->retain();
    m_textures.push_back(picture);
    Texture2D* tile = texture(20, 20, 200);
    // Each picture lies wholly within its tile, from 3 to 15 of 20 pixels, and both are drawn at
    // their own size, so any difference comes from composing and not from scaling.
    auto board = [&] {
        for (int i = 0; i < 4; ++i) {
            const float x = 10.0f + static_cast<float>(i) * 30;
            quad(tile, x, 20, x + 20, 40);
            quad(picture, x + 3, 23, x + 15, 35);
        }
    };
    const Image apart = frame(board);
    EXPECT_EQ(m_renderer->getDeviceDraws(), 8u) << "pairs seen once are drawn apart";
    m_renderer->invalidate();
    const Image composed = frame(board);
    EXPECT_EQ(m_renderer->getDeviceDraws(), 4u);
    int largest = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                largest = std::max(largest, std::abs(apart.pixelAt(x, y)[c] - composed.pixelAt(x, y)[c]));
    // Composing first and blending once rounds differently from blending twice, hence the small
    // margin.
    EXPECT_LE(largest, 2);
    // A picture reaching past its tile, or a tinted one, is not composed.
    m_renderer->invalidate();
    frame([&] {
        quad(tile, 10, 20, 30, 40);
        quad(picture, 25, 23, 37, 35);
    });
    // Drawn a second time because a pair is drawn apart at first sight anyway; only now do two
    // draws show that this pair, reaching to 37 past the tile's edge at 30, was refused.
    m_renderer->invalidate();
    frame([&] {
        quad(tile, 10, 20, 30, 40);
        quad(picture, 25, 23, 37, 35);
    });
    EXPECT_EQ(m_renderer->getDeviceDraws(), 2u);
}

// A backdrop wider than any composed copy, with a picture on it, is drawn apart for good: an
// unchanged frame of it is not drawn again and again waiting for a copy that never comes.
TEST_F(SdlRendererTest, APairTooLargeToComposeLeavesAnUnchangedFrameKept) {
    Texture2D* backdrop = texture(8, 4, 255);
    Texture2D* piece = texture(4, 4, 200);
    auto scene = [&] {
        quad(backdrop, -600, 0, 700, 100);
        quad(piece, 10, 10, 30, 30);
    };
    // The first frame is new and the second may be drawn again for resampled copies of the scaled
    // pictures; by the third nothing may be left to wait for.
    for (int i = 0; i < 3; ++i) frame(scene);
    EXPECT_FALSE(m_renderer->frameDrawn());
}

TEST(ComposedCopiesTest, TheUpperPictureLiesOverTheLowerAsBlendingWouldLayIt) {
    // One opaque red pixel and one fully clear pixel that still carries blue 200, a colour that
    // must not leak into what is laid over it.
    const Image under(2, 1, {200, 0, 0, 255, 0, 0, 200, 0}, true);
    struct Case {
        const char* name;
        std::vector<uint8_t> over;  // one pixel laid over each of the two
        std::vector<uint8_t> expected;
    };
    // Half over opaque: alpha 128 is about 0.502, so red becomes 200 x 0.498, about 100, and blue
    // 255 x 0.502 = 128. Over the clear pixel the upper colour and alpha stay as they are.
    const std::vector<Case> cases{
        {"opaque over", {0, 255, 0, 255, 0, 255, 0, 255}, {0, 255, 0, 255, 0, 255, 0, 255}},
        {"clear over", {9, 9, 9, 0, 9, 9, 9, 0}, {200, 0, 0, 255, 0, 0, 200, 0}},
        {"half over opaque and over nothing", {0, 0, 255, 128, 0, 0, 255, 128}, {100, 0, 128, 255, 0, 0, 255, 128}},
    };
    for (const Case& c : cases) {
        const Image result = ComposedCopies::compose(under, Image(2, 1, c.over, true), 0, 0);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(result.getPixels()[i], c.expected[i], 1) << c.name << " byte " << i;
    }
    // Placed at its offset; what falls outside is left out.
    const Image shifted = ComposedCopies::compose(under, Image(2, 1, {0, 255, 0, 255, 0, 255, 0, 255}, true), 1, 0);
    // Moved right by one, the upper image's first pixel lands on x 1 and its second would fall on
    // x 2, outside, so pixel 0 keeps its red.
    EXPECT_EQ(shifted.pixelAt(0, 0)[0], 200);
    EXPECT_EQ(shifted.pixelAt(1, 0)[1], 255);
}

}  // namespace
