#include "engine/render/PictureSheets.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

Image picture(int width, int height) {
    return Image(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 255), false);
}

// Pictures fill one sheet, then the next, up to the last there may be; too large a picture
// goes into none. A sheet whose pictures are all gone is freed, but not the one pictures go
// into now.
TEST(PictureSheetsTest, PicturesFillSheetsInTurnAndAnEmptiedSheetIsFreedUnlessItIsTheLast) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* device = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(device, nullptr);
    {
        PictureSheets sheets;
        EXPECT_FALSE(sheets.add(device, picture(PictureSheets::kLargestSide + 1, 8)));
        EXPECT_EQ(sheets.sheetCount(), 0u);
        // Four a sheet: two to a row, two rows in 1024.
        const int side = PictureSheets::kLargestSide - 2;
        std::vector<PictureSheets::Place> placed;
        while (auto place = sheets.add(device, picture(side, side))) {
            placed.push_back(*place);
            ASSERT_LE(placed.size(), 4 * PictureSheets::kMostSheets) << "never full";
        }
        ASSERT_EQ(placed.size(), 4 * PictureSheets::kMostSheets);
        EXPECT_EQ(sheets.sheetCount(), PictureSheets::kMostSheets);
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].sheet, placed[i - i % 4].sheet) << i;
            EXPECT_EQ(placed[i].rect.w, side);
            if (i % 4 != 0) {
                EXPECT_TRUE(placed[i].rect.intersection(placed[i - 1].rect).isEmpty()) << i;
            }
            if (i >= 4) {
                EXPECT_NE(placed[i].texture, placed[i - 4].texture) << i;
            }
        }
        for (size_t i = 0; i < 4; ++i) sheets.remove(placed[i]);
        EXPECT_EQ(sheets.sheetCount(), PictureSheets::kMostSheets - 1) << "the first sheet, emptied, is freed";
        for (size_t i = placed.size() - 4; i < placed.size(); ++i) sheets.remove(placed[i]);
        EXPECT_EQ(sheets.sheetCount(), PictureSheets::kMostSheets - 1) << "the last sheet, emptied, is kept";
        const auto again = sheets.add(device, picture(side, side));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->texture, placed.back().texture);
        EXPECT_EQ(again->rect.x, 0);
        EXPECT_EQ(again->rect.y, 0);
    }
    SDL_DestroyRenderer(device);
    SDL_FreeSurface(surface);
}

}  // namespace
