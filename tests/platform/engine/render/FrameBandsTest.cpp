/*
 * Checks that a frame drawn in horizontal bands looks the same as one drawn in one go. The first
 * test calls FrameBands::split alone and checks where it cuts. The second replays the same
 * recordings into two surfaces, one with bands and one without, and compares colours. Both replays
 * live through several frames, because the copies they build up change how later frames are drawn.
 */
#include "engine/render/FrameBands.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/FrameReplay.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

constexpr int kPictureWidth = 1280, kPictureHeight = 720;

// Bands split the picture into rows that each overlap the next by one, none cut where told not to.
TEST(FrameBandsTest, BandsCoverThePictureAndKeepOutOfWhatMustStayWhole) {
    const FrameBands::Size picture{kPictureWidth, kPictureHeight};
    const PixelRect tall{100, 0, 50, kPictureHeight};
    struct Case {
        const char* what;
        FrameBands::Size output;
        float scale;
        FrameBands::Kept kept;
        size_t leastBands;  // 0: none
    };
    const PixelRect odd{0, 101, 200, 300};
    // Scale 1.5625 is 25/16, so a row lands on a whole output pixel when it is a multiple of 16:
    // 96 gives 150, 101 gives 157.8125. At scale 2 every row does.
    const std::vector<Case> cases = {
        {"a small output", {1280, 720}, 1.0f, {}, 0},
        {"a large output", {2560, 1440}, 2.0f, {}, 4},
        {"an output of another scale", {2000, 1125}, 1.5625f, {}, 3},
        {"a drawing as tall as the picture", {2560, 1440}, 2.0f, {{tall}, {}}, 0},
        {"a drawing in the top rows", {2560, 1440}, 2.0f, {{PixelRect{0, 0, 10, 200}}, {}}, 3},
        {"a clip at whole output pixels", {2560, 1440}, 2.0f, {{}, {odd}}, 4},
        {"a clip between output pixels", {2000, 1125}, 1.5625f, {{}, {odd}}, 2},
        {"a clip whose top is a whole output pixel", {2000, 1125}, 1.5625f, {{}, {PixelRect{0, 96, 200, 300}}}, 2},
    };
    for (const Case& c : cases) {
        const std::vector<PixelRect> bands = FrameBands::split(picture, c.output, c.scale, c.kept);
        // No bands means the frame is to be drawn at once, as for the tall drawing: it reaches
        // over all 720 rows, so no cut can miss it.
        if (c.leastBands == 0) {
            EXPECT_TRUE(bands.empty()) << c.what;
            continue;
        }
        ASSERT_GE(bands.size(), c.leastBands) << c.what;
        EXPECT_EQ(bands.front().y, 0) << c.what;
        EXPECT_EQ(bands.back().y + bands.back().h, kPictureHeight) << c.what;
        for (size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(bands[i].x, 0);
            EXPECT_EQ(bands[i].w, kPictureWidth);
            if (i == 0) continue;
            EXPECT_EQ(bands[i].y, bands[i - 1].y + bands[i - 1].h - 1) << c.what << ": a row of overlap";
            // The first row of this band is also the last of the one before: a band of 181 rows
            // from 0 is followed by one from 180.
            const int edge = bands[i].y;
            // A cut must keep clear of such a drawing by two rows: one over rows 0 to 199 rules
            // out each edge below 202.
            for (const PixelRect& whole : c.kept.whole)
                EXPECT_FALSE(whole.y < edge + 2 && edge - 2 < whole.y + whole.h) << c.what << " cut at " << edge;
            for (const PixelRect& clip : c.kept.rectangleClips) {
                // A clip farther than that from the cut sets no condition. Nearer, its top and the
                // cut must both land on whole output pixels, so the clip at 101 under scale 1.5625
                // allows no edge from 100 to 402.
                if (!(clip.y < edge + 2 && edge - 2 < clip.y + clip.h)) continue;
                const double top = clip.y * static_cast<double>(c.scale), at = edge * static_cast<double>(c.scale);
                EXPECT_TRUE(top == std::floor(top) && at == std::floor(at)) << c.what << " cut at " << edge;
            }
        }
    }
}

// A picture with soft edges and a pattern, so any misplaced or resampled pixel shows.
Texture2D* patterned(int width, int height, uint8_t edgeAlpha) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
            p[0] = static_cast<uint8_t>(x * 255 / width);
            p[1] = static_cast<uint8_t>(y * 255 / height);
            // The cast keeps the low byte, so the pattern repeats: an x ^ y of 17 gives 272,
            // stored as 16.
            p[2] = static_cast<uint8_t>((x ^ y) * 16);
            p[3] = x < 2 || y < 2 || x >= width - 2 || y >= height - 2 ? edgeAlpha : 255;
        }
    Texture2D* texture = Texture2D::createWithImage(Image(width, height, std::move(pixels), true));
    texture->retain();
    return texture;
}

void quad(FrameRecording& frame, Texture2D* texture, float x, float y, float w, float h, uint8_t alpha = 255) {
    // Bottom left, bottom right, top right, top left, with y growing downwards; fill uses the same
    // order.
    const Vec2 corners[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
    const Rect texels(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    frame.addQuad(texture, corners, texels, Color4B(255, 255, 255, alpha));
}

void fill(FrameRecording& frame, float x, float y, float w, float h, Color4B color) {
    const Vertex v[4] = {{{x, y + h}, color, {}}, {{x + w, y + h}, color, {}}, {{x + w, y}, color, {}}, {{x, y}, color, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    frame.addTriangles(nullptr, v, 4, indices, 6);
}

// A frame of the kinds of drawing a screen holds: an opaque background, tiles with a piece on
// each, soft pictures at their size, scaled and faded, translucent fills and a rectangle clip,
// spread over every row; `phase` moves what changes from frame to frame. The background is
// scaled: until it has a resampled copy it is drawn at once, not in bands.
FrameRecording sampleFrame(Texture2D* background, Texture2D* tile, Texture2D* piece, Texture2D* soft, int phase) {
    FrameRecording frame;
    frame.clear(Color4B(10, 20, 30, 255));
    quad(frame, background, 0, 0, kPictureWidth, kPictureHeight);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 12; ++column) {
            // Tiles meet without gaps from x 100 to 844 and y 20 to 700, so a cut between those
            // rows passes through or along a line of them.
            const float x = 100.0f + column * 62.0f, y = 20.0f + row * 68.0f;
            quad(frame, tile, x, y, 62, 68);
            quad(frame, piece, x + 5, y + 8, 52, 52);
        }
    for (int i = 0; i < 8; ++i) {
        // With phase 4 the last of these reaches row 696: 13 + 7 * 87 + 4 + 70. The phase also
        // widens the second picture, so its scaled size changes, not just its place.
        const float y = 13.0f + i * 87.0f + static_cast<float>(phase);
        quad(frame, soft, 900, y, 33, 41);
        quad(frame, soft, 960, y, 57.0f + static_cast<float>(phase), 70, i % 2 ? 255 : 140);
        fill(frame, 1040, y, 150, 29, Color4B(200, 30, 90, 110));
    }
    frame.beginClip(false, 1.0f);
    // The stencil goes between beginClip and beginClipContent, the drawings it limits after that.
    // It spans rows 101 to 477, so the content, which starts above and ends below, is trimmed at
    // both ends.
    fill(frame, 1200, 101, 60, 377, Color4B::WHITE);
    frame.beginClipContent();
    fill(frame, 1180, 0, 100, 720, Color4B(250, 250, 0, 150));
    quad(frame, soft, 1210, 90, 40, 400);
    frame.endClip();
    frame.finish();
    return frame;
}

// SDL's software renderer into a surface as large as a window's output.
struct LargeOutput {
    FrameBands::Size size;
    bool banded;  // large enough to be drawn in bands
};

class FrameBandsDrawingTest : public ::testing::TestWithParam<LargeOutput> {
protected:
    // Holds plain SDL pointers, so an Output has to go through close; its destructor would free
    // only the replay.
    struct Output {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* device = nullptr;
        std::unique_ptr<FrameReplay> replay;
    };
    Output open(bool banded) const {
        Output output;
        output.surface = SDL_CreateRGBSurfaceWithFormat(0, GetParam().size.width, GetParam().size.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
        output.device = output.surface ? SDL_CreateSoftwareRenderer(output.surface) : nullptr;
        if (output.device) {
            SDL_SetRenderDrawBlendMode(output.device, SDL_BLENDMODE_BLEND);
            output.replay = std::make_unique<FrameReplay>(output.device, kPictureWidth, kPictureHeight, true);
            output.replay->setUnfilteredWhileScaling(true);
            output.replay->setDrawnInBands(banded);
        }
        return output;
    }
    static void close(Output& output) {
        // The replay goes first because it was given the device, and the device before the surface
        // it draws into.
        output.replay.reset();
        if (output.device) SDL_DestroyRenderer(output.device);
        if (output.surface) SDL_FreeSurface(output.surface);
    }
    static size_t differingPixels(const Output& a, const Output& b) {
        size_t differing = 0;
        for (int y = 0; y < a.surface->h; ++y) {
            const auto* rowA = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a.surface->pixels) +
                                                                 static_cast<size_t>(y) * a.surface->pitch);
            const auto* rowB = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b.surface->pixels) +
                                                                 static_cast<size_t>(y) * b.surface->pitch);
            // Masks off the top byte of ARGB8888, so alpha is not compared.
            for (int x = 0; x < a.surface->w; ++x) differing += (rowA[x] & 0xffffff) != (rowB[x] & 0xffffff) ? 1 : 0;
        }
        return differing;
    }
};

// A whole frame drawn band by band equals it drawn at once, pixel for pixel: while its pictures
// are scaled on the fly, once they have resampled and composed copies, and as they move, at
// whole and other scales and with bars beside the picture.
TEST_P(FrameBandsDrawingTest, AFrameDrawnInBandsEqualsItDrawnAtOnce) {
    Output banded = open(true), whole = open(false);
    ASSERT_TRUE(banded.replay && whole.replay);
    Texture2D* background = patterned(160, 90, 255);
    Texture2D* tile = patterned(31, 34, 0);
    Texture2D* piece = patterned(26, 26, 60);
    Texture2D* soft = patterned(30, 40, 90);
    const Letterbox letterbox(kPictureWidth, kPictureHeight, GetParam().size.width, GetParam().size.height);
    for (int frameNumber = 0; frameNumber < 5; ++frameNumber) {
        // Frames 0 to 2 are the same picture, which lets the replays make and use their copies;
        // frames 3 and 4 then move things by that many pixels.
        const FrameRecording frame = sampleFrame(background, tile, piece, soft, frameNumber < 3 ? 0 : frameNumber);
        banded.replay->drawWhole(frame, letterbox);
        whole.replay->drawWhole(frame, letterbox);
        EXPECT_EQ(differingPixels(banded, whole), 0u) << "frame " << frameNumber;
    }
    // Equal pixels alone would not show that bands were used. A drawing that crosses a cut is
    // issued again in the next band, which raises the count.
    if (GetParam().banded)
        EXPECT_GT(banded.replay->deviceDraws(), whole.replay->deviceDraws()) << "drawn in bands";
    else
        EXPECT_EQ(banded.replay->deviceDraws(), whole.replay->deviceDraws()) << "drawn at once";
    for (Output* output : {&banded, &whole}) {
        output->replay->release();
        close(*output);
    }
    // Released after both replays are gone; the drain then drops the pool's hold, as no frame runs
    // here to do it.
    for (Texture2D* texture : {background, tile, piece, soft}) texture->release();
    AutoreleasePool::getInstance().drain();
}

// The scales are 2, 1.5625, 1.640625 and 1. The third output is limited by its width, 2100 / 1280,
// so the picture fills 1181.25 of its 1300 rows and leaves bars above and below.
INSTANTIATE_TEST_SUITE_P(LargeOutputs, FrameBandsDrawingTest,
                         ::testing::Values(LargeOutput{{2560, 1440}, true}, LargeOutput{{2000, 1125}, true},
                                           LargeOutput{{2100, 1300}, true}, LargeOutput{{1280, 720}, false}));

}  // namespace
