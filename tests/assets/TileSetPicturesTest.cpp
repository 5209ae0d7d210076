#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/GUI/TileSet.h"
#include "engine/render/Image.h"

namespace {

constexpr int kPictures = 36;
// The light tile under a piece, as the pictures are seen in the game.
constexpr float kTileGrey = 235.0f;

// The picture over the tile, in grey, one value per pixel (0 black .. 255 white).
std::vector<float> greyOnTile(const std::string& rel) {
    std::ifstream in(std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets" / rel, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::Image image =
        engine::Image::decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()).greyscale();
    std::vector<float> grey;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            const uint8_t* pixel = image.pixelAt(x, y);
            const float alpha = pixel[3] / 255.0f;
            grey.push_back(pixel[0] * alpha + kTileGrey * (1 - alpha));
        }
    return grey;
}

float meanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return sum / static_cast<float>(a.size()) / 255.0f;
}

class TileSetPicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Image::prepareDecoders(); }
};

// Told apart without colour: in grey, every picture differs from every other one by at least
// this share of the whole range on average over its pixels, and each has a near-black shape
// with a near-white edge round it.
TEST_F(TileSetPicturesTest, HighContrastPicturesAreAllDifferentInGreyAndHaveStrongEdges) {
    constexpr float kLeastDifference = 0.06f;
    std::vector<std::vector<float>> pictures;
    for (int n = 1; n <= kPictures; ++n) {
        pictures.push_back(greyOnTile(TileSet::pictureFile(TileSet::kHighContrast, n)));
        const std::vector<float>& grey = pictures.back();
        ASSERT_EQ(grey.size(), 72u * 72u) << n;
        const auto dark = std::count_if(grey.begin(), grey.end(), [](float v) { return v < 50; });
        const auto light = std::count_if(grey.begin(), grey.end(), [](float v) { return v > 245; });
        EXPECT_GT(dark, 400) << "picture " << n << " has no dark shape";
        EXPECT_GT(light, 150) << "picture " << n << " has no white edge or mark";
    }
    float closest = 1;
    for (int a = 0; a < kPictures; ++a)
        for (int b = a + 1; b < kPictures; ++b) {
            const float difference = meanDifference(pictures[a], pictures[b]);
            closest = std::min(closest, difference);
            EXPECT_GE(difference, kLeastDifference) << "pictures " << a + 1 << " and " << b + 1;
        }
    RecordProperty("closest", std::to_string(closest));
}

TEST_F(TileSetPicturesTest, EverySetHasAPictureForEveryPieceAndTheAnimalsKeepTheirNames) {
    EXPECT_EQ(TileSet::pictureFile(TileSet::kAnimals, 7), "res/Game/Piece/piece7.png");
    for (int set = 0; set < TileSet::kCount; ++set)
        for (int n = 1; n <= kPictures; ++n)
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets" /
                                                TileSet::pictureFile(set, n)))
                << set << " " << n;
}

}  // namespace
