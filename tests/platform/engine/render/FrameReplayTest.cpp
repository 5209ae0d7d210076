#include "engine/render/FrameReplay.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

constexpr int kWidth = 40, kHeight = 20;

// An untextured rectangle, as a fill.
void fillRect(FrameRecording& frame, int x, int y, int w, int h, Color4B color) {
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    const float x1 = static_cast<float>(x + w), y1 = static_cast<float>(y + h);
    const Vertex v[4] = {{{x0, y1}, color, {}}, {{x1, y1}, color, {}}, {{x1, y0}, color, {}}, {{x0, y0}, color, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    frame.addTriangles(nullptr, v, 4, indices, 6);
}

// A square picture of side 2 x `half` about `centre`, turned by 30 degrees.
void addTurnedSquare(FrameRecording& frame, Texture2D* picture, Vec2 centre, float half) {
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    const auto place = [&](float right, float down) {
        return Vec2{centre.x + c * right - s * down, centre.y + s * right + c * down};
    };
    const Vertex v[4] = {{place(-half, half), Color4B::WHITE, {0, 1}},
                         {place(half, half), Color4B::WHITE, {1, 1}},
                         {place(half, -half), Color4B::WHITE, {1, 0}},
                         {place(-half, -half), Color4B::WHITE, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    frame.addTriangles(picture, v, 4, indices, 6);
}

// The replay alone, drawing recordings into a software renderer's surface.
class FrameReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_surface, nullptr);
        m_device = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_device, nullptr);
        SDL_SetRenderDrawBlendMode(m_device, SDL_BLENDMODE_BLEND);
        m_replay = std::make_unique<FrameReplay>(m_device, kWidth, kHeight, false);
    }
    void TearDown() override {
        m_replay.reset();
        if (m_device) SDL_DestroyRenderer(m_device);
        if (m_surface) SDL_FreeSurface(m_surface);
        // No frame runs here to let go of the pool's hold on the pictures a test made.
        AutoreleasePool::getInstance().drain();
    }
    static void fill(FrameRecording& frame, int x, int y, int w, int h, Color4B color) {
        fillRect(frame, x, y, w, h, color);
    }
    // 0xRRGGBB at a pixel of the output.
    uint32_t at(int x, int y) const {
        SDL_Surface* s = m_surface;
        const uint32_t argb = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        return argb & 0xffffff;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_device = nullptr;
    std::unique_ptr<FrameReplay> m_replay;
    const Letterbox m_output{kWidth, kHeight, kWidth, kHeight};
};

TEST_F(FrameReplayTest, FillsAndARectangleClipLandWhereRecorded) {
    FrameRecording frame;
    frame.clear(Color4B::BLUE);
    fill(frame, 0, 0, 10, 10, Color4B::RED);
    frame.beginClip(false, 1.0f);
    fill(frame, 20, 0, 10, 20, Color4B::WHITE);  // the stencil: one solid rectangle
    frame.beginClipContent();
    fill(frame, 15, 5, 25, 10, Color4B::GREEN);
    frame.endClip();
    frame.finish();
    m_replay->drawWhole(frame, m_output);
    EXPECT_EQ(at(5, 5), 0xff0000u);
    EXPECT_EQ(at(15, 15), 0x0000ffu) << "the clear colour";
    EXPECT_EQ(at(17, 10), 0x0000ffu) << "content outside its stencil";
    EXPECT_EQ(at(25, 10), 0x00ff00u);
    EXPECT_EQ(at(35, 10), 0x0000ffu);
    EXPECT_EQ(m_replay->maskedPixels(), 0u) << "a solid rectangle needs no render target";
    EXPECT_EQ(m_replay->deviceDraws(), 2u);
}

TEST_F(FrameReplayTest, RegionsAreDrawnAgainOnlyThere) {
    FrameRecording before;
    before.clear(Color4B::BLACK);
    fill(before, 0, 0, 40, 20, Color4B::RED);
    before.finish();
    m_replay->drawWhole(before, m_output);
    FrameRecording after;
    after.clear(Color4B::BLACK);
    fill(after, 0, 0, 40, 20, Color4B::GREEN);
    after.finish();
    const std::vector<PixelRect> redrawn = m_replay->drawRegions(after, m_output, {{0, 0, 10, 10}});
    ASSERT_EQ(redrawn.size(), 1u);
    EXPECT_EQ(redrawn[0].intersection({0, 0, 10, 10}), (PixelRect{0, 0, 10, 10}));
    EXPECT_EQ(at(5, 5), 0x00ff00u);
    EXPECT_EQ(at(30, 15), 0xff0000u) << "outside the region the last frame stays";
}

// A panel with rounded corners and a shadow hides what lies under its opaque inside, not what
// lies under its corners or shadow, nor anything while it is faded.
TEST_F(FrameReplayTest, APanelHidesWhatLiesUnderItsOpaqueInsideOnly) {
    std::vector<uint8_t> pixels(20 * 10 * 4, 255);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool corner = (x < 2 || x > 17) && (y < 2 || y > 5);
            pixels[(y * 20 + x) * 4 + 3] = corner ? 0 : y > 7 ? 90 : 255;  // the last two rows: a shadow
        }
    Texture2D* panel = Texture2D::createWithImage(Image(20, 10, std::move(pixels), true));
    panel->retain();
    struct Case {
        PixelRect region;
        uint8_t alpha;
        bool hidden;
    };
    // The panel covers the whole picture (40 x 20): twice its size, its shadow in rows 16 to 19.
    const Case cases[] = {{{10, 5, 20, 6}, 255, true},   {{8, 0, 24, 10}, 255, true},
                          {{1, 0, 3, 3}, 255, false},    {{10, 12, 10, 6}, 255, false},
                          {{10, 5, 20, 6}, 200, false}};
    for (const Case& c : cases) {
        FrameRecording frame;
        frame.clear(Color4B::BLACK);
        fill(frame, 0, 0, 40, 20, Color4B::RED);
        const Vec2 corners[4] = {{0, 20}, {40, 20}, {40, 0}, {0, 0}};
        frame.addQuad(panel, corners, Rect(0, 0, 20, 10), Color4B(255, 255, 255, c.alpha));
        frame.finish();
        m_replay->drawWhole(frame, m_output);
        EXPECT_EQ(m_replay->hides(frame, 1, c.region), c.hidden)
            << c.region.x << "," << c.region.y << " " << c.region.w << "x" << c.region.h << " alpha " << int(c.alpha);
    }
    m_replay->forget(panel);
    panel->release();
}

// A region redrawn over only the see-through margin of a turned picture leaves the picture out
// (the device would turn all of it for nothing); over its visible middle it is drawn.
TEST_F(FrameReplayTest, ATurnedPictureIsLeftOutOfARegionThatMeetsOnlyItsSeeThroughMargin) {
    std::vector<uint8_t> pixels(16 * 16 * 4, 0);
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x) std::fill_n(&pixels[(y * 16 + x) * 4], 4, uint8_t{255});
    Texture2D* picture = Texture2D::createWithImage(Image(16, 16, std::move(pixels), true));
    picture->retain();
    FrameRecording frame;
    frame.clear(Color4B::BLACK);
    fill(frame, 0, 0, kWidth, kHeight, Color4B::BLUE);
    addTurnedSquare(frame, picture, {20, 10}, 8);
    frame.finish();
    m_replay->drawWhole(frame, m_output);
    std::vector<uint32_t> whole;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) whole.push_back(at(x, y));
    for (const auto& [region, draws] : {std::pair{PixelRect{30, 0, 4, 4}, size_t{1}}, std::pair{PixelRect{18, 8, 4, 4}, size_t{2}}}) {
        m_replay->drawRegions(frame, m_output, {region});
        EXPECT_EQ(m_replay->deviceDraws(), draws) << region.x << "," << region.y;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) ASSERT_EQ(at(x, y), whole[y * kWidth + x]) << x << "," << y;
    }
    m_replay->forget(picture);
    picture->release();
}

// A picture of 20 x 10 in a window's output of 40 x 40: twice its size, bars of 10 pixels above
// and below it.
class FrameReplayLetterboxTest : public ::testing::Test {
protected:
    static constexpr int kSide = 40;
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        device = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        if (device) SDL_DestroyRenderer(device);
        if (surface) SDL_FreeSurface(surface);
    }
    // 0xRRGGBB at a pixel of the output.
    uint32_t pixel(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* device = nullptr;
};

// A frame whose opaque drawings cover all of the picture is drawn without clearing the picture
// first, the bars around it still black over whatever the output held.
TEST_F(FrameReplayLetterboxTest, ABackgroundThatCoversThePictureLeavesNothingOfTheOutputBefore) {
    {
        FrameReplay replay(device, 20, 10, true);
        const Letterbox output(20, 10, kSide, kSide);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));
        for (const bool covering : {true, false}) {
            FrameRecording frame;
            frame.clear(Color4B::RED);
            fillRect(frame, 0, 0, covering ? 20 : 19, 10, Color4B::BLUE);
            frame.finish();
            replay.drawWhole(frame, output);
            const auto at = [&](int x, int y) { return pixel(x, y); };
            EXPECT_EQ(at(20, 5), 0u) << "a bar";
            EXPECT_EQ(at(20, 35), 0u) << "a bar";
            EXPECT_EQ(at(5, 20), 0x0000ffu);
            EXPECT_EQ(at(39, 20), covering ? 0x0000ffu : 0xff0000u) << "the picture's last column";
        }
        replay.release();
    }
}

// A picture turned as a whole lands on the picture's place in a letter-boxed output too, where
// the picture is scaled and has bars above it (SDL's own turned copies are placed off there).
TEST_F(FrameReplayLetterboxTest, APictureTurnedAsAWholeLandsInsideTheBars) {
    {
        std::vector<uint8_t> white(4 * 4 * 4, 255);
        Texture2D* picture = Texture2D::createWithImage(Image(4, 4, std::move(white), false));
        picture->retain();
        FrameReplay replay(device, 20, 10, true);
        // The picture 20 x 10 at twice its size: bars of 10 pixels above and below it.
        const Letterbox output(20, 10, kSide, kSide);
        FrameRecording frame;
        frame.clear(Color4B::BLACK);
        // A 4 x 4 square about the picture's centre.
        addTurnedSquare(frame, picture, {10, 5}, 2);
        frame.finish();
        replay.drawWhole(frame, output);
        const auto lit = [&](int x, int y) { return pixel(x, y) != 0; };
        EXPECT_TRUE(lit(20, 20)) << "the picture's centre, below the top bar";
        EXPECT_FALSE(lit(20, 30)) << "nothing a bar's height lower";
        EXPECT_FALSE(lit(20, 5)) << "nothing in the bar";
        replay.release();
        picture->release();
        // No frame runs here to let go of the pool's hold on the picture.
        AutoreleasePool::getInstance().drain();
    }
}

}  // namespace
