/*
 * Fills a TextureAtlas with numbered pictures until it refuses one, then checks their places,
 * their pixels and the reuse of the space. A software renderer drawing into a small surface stands
 * in for a window. The atlas lives in an inner block so that it is gone before the renderer its
 * texture belongs to.
 */
#include "engine/render/TextureAtlas.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

// The red value serves as the picture's number; the other three channels stay 255.
Image solid(int width, int height, uint8_t red) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = red;
    return Image(width, height, std::move(pixels), false);
}

// Pictures go into rows without overlapping, each where `add` says; a full atlas says so, and
// takes space back once every picture is gone.
TEST(TextureAtlasTest, PicturesPackInRowsAndTheSpaceComesBackWhenAllAreGone) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* device = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(device, nullptr);
    {
        TextureAtlas atlas;
        std::vector<PixelRect> placed;
        const int side = 300;  // three to a row and three rows in 1024
        // Each picture's red is its index. An empty result from add ends the loop, and the bound
        // of 20 stops it if that never comes.
        while (auto place = atlas.add(device, solid(side, side, static_cast<uint8_t>(placed.size())))) {
            placed.push_back(*place);
            ASSERT_LT(placed.size(), 20u) << "never full";
        }
        ASSERT_EQ(placed.size(), 9u);
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_LE(placed[i].x + placed[i].w, TextureAtlas::kSide);
            EXPECT_LE(placed[i].y + placed[i].h, TextureAtlas::kSide);
            for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_TRUE(placed[i].intersection(placed[j]).isEmpty());
        }
        // The pixels are where the atlas said.
        std::vector<uint32_t> pixel(1);
        SDL_SetRenderTarget(device, nullptr);
        SDL_Rect from{placed[4].x + 10, placed[4].y + 10, 1, 1}, to{0, 0, 1, 1};
        // Without blending the texel is copied unchanged, so its red can be compared exactly.
        SDL_SetTextureBlendMode(atlas.texture(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(device, atlas.texture(), &from, &to);
        SDL_RenderReadPixels(device, &to, SDL_PIXELFORMAT_ARGB8888, pixel.data(), 4);
        // Red sits in bits 16 to 23 of ARGB8888; the fifth picture was painted with 4.
        EXPECT_EQ((pixel[0] >> 16) & 0xff, 4u);
        EXPECT_FALSE(atlas.add(device, solid(TextureAtlas::kSide + 1, 4, 0))) << "larger than the atlas";
        // remove takes no argument: it counts pictures down and frees no single place. Eight of
        // the nine go here.
        for (size_t i = 0; i + 1 < placed.size(); ++i) atlas.remove();
        EXPECT_FALSE(atlas.add(device, solid(side, side, 0))) << "one picture still holds its place";
        atlas.remove();
        const auto again = atlas.add(device, solid(side, side, 0));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->x, 0);
        EXPECT_EQ(again->y, 0);
    }
    SDL_DestroyRenderer(device);
    SDL_FreeSurface(surface);
}

}  // namespace
