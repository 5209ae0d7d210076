#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

#include "Game/Logic/BoardSize.h"
#include "Game/Logic/GameLogic.h"
#include "TestResources.h"
#include "engine/base/Log.h"

namespace {

// Small and large around the shipped classic board (8 x 14 pieces, 420 s): rings added, the
// time in proportion to the pieces; medium is the configured board itself.
TEST(BoardSize, EachSizeHasItsPiecesAndATimeInProportion) {
    const GameInfo configured{12, 18, 420};
    const struct {
        int size;
        GameInfo expected;
    } cases[] = {{BoardSize::kSmall, {12, 16, 360}}, {BoardSize::kMedium, {12, 18, 420}}, {BoardSize::kLarge, {14, 20, 600}}};
    for (const auto& c : cases) {
        const GameInfo info = BoardSize::apply(c.size, configured);
        EXPECT_EQ(info.row, c.expected.row) << c.size;
        EXPECT_EQ(info.col, c.expected.col) << c.size;
        EXPECT_EQ(info.time, c.expected.time) << c.size;
        EXPECT_EQ((info.row - 4) * (info.col - 4) % 2, 0) << c.size;
    }
    // No time limit stays none; an unknown size is the configured board.
    EXPECT_EQ(BoardSize::apply(BoardSize::kLarge, {12, 18, 0}).time, 0);
    EXPECT_EQ(BoardSize::apply(7, configured).col, 18);
    EXPECT_EQ(BoardSize::apply(BoardSize::kLarge, {12, 18, 3000}).time, GameInfo::kMaxTime);
}

// Past 144 pieces the pictures start again: every picture an even number of times.
TEST(BoardSize, TheLargeBoardsPicturesAllPairUp) {
    const std::vector<int> cells = GameLogic::newBoardLayout(14, 20);
    std::map<int, int> count;
    for (int value : cells)
        if (value >= 1) ++count[value];
    EXPECT_EQ(count.size(), static_cast<size_t>(GameLogic::kPictures));
    for (const auto& [picture, n] : count) EXPECT_EQ(n % 2, 0) << picture;
    EXPECT_EQ(count[1], 8);
    EXPECT_EQ(count[36], 4);
    // The boards up to 144 pieces are laid out as they always were.
    const std::vector<int> full = GameLogic::newBoardLayout(13, 20);
    EXPECT_EQ(*std::max_element(full.begin(), full.end()), 36);
}

TEST(BoardSize, TheChoiceIsKeptAndADamagedFileGivesMedium) {
    TestResources resources;
    engine::Log::setEnabled(false);
    {
        BoardSize size;
        size.load();
        EXPECT_EQ(size.get(), BoardSize::kMedium);
        size.set(BoardSize::kLarge);
        size.set(9);
        EXPECT_EQ(size.get(), BoardSize::kLarge);
    }
    BoardSize again;
    again.load();
    EXPECT_EQ(again.get(), BoardSize::kLarge);
    std::ofstream(resources.root / "data" / BoardSize::kFileName, std::ios::trunc) << R"({"size":-1})";
    again.load();
    EXPECT_EQ(again.get(), BoardSize::kMedium);
    engine::Log::setEnabled(true);
}

}  // namespace
