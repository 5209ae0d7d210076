#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/MessageIds.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "TestResources.h"

namespace {

// A 9 x 12 board with one pair side by side and nothing else: a hint always finds it.
std::vector<int> boardWithAPair() {
    const int rows = 9, cols = 12;
    std::vector<int> cells(rows * cols, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1) cells[r * cols + c] = -1;
    cells[4 * cols + 5] = cells[4 * cols + 6] = 3;
    return cells;
}

class GameLogicClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEnabled(false);
        logic = GameLogic::create();
    }
    void TearDown() override { engine::Log::setEnabled(true); }
    // Locks the hint as a hint does, in a running game without a game clock (nothing is
    // configured) on a board with a pair.
    void lockHint() {
        logic->newGame();
        logic->restoreBoard(9, 12, boardWithAPair());
        logic->update(ACTION_HINT, nullptr);
        ASSERT_TRUE(logic->isHintLocked());
        ASSERT_EQ(logic->getSecondLockHint(), GameLogic::kHintLockSeconds);
    }
    // The frame numbers (from 1) at which each second of the lock-out was counted.
    std::vector<int> countedSecondsAt(float dt, int frameLimit) {
        std::vector<int> at;
        for (int frame = 1; frame <= frameLimit && logic->isHintLocked(); ++frame) {
            const int before = logic->getSecondLockHint();
            logic->gameLoop(dt);
            if (logic->getSecondLockHint() != before) at.push_back(frame);
        }
        return at;
    }

    TestResources resources;
    std::unique_ptr<GameLogic> logic;
};

// Second k ends in the first frame whose summed time reaches k seconds, one second per frame
// at most: thirty seconds at any frame rate, not a frame more for each second.
TEST_F(GameLogicClockTest, HintLockOutLastsItsSecondsAtAnyFrameRate) {
    for (float dt : {1.0f / 60, 1.0f / 144, 1.0f / 30, 1.0f / 24, 1.0f / 75, 1.0f / 240, 1.0f / 7, 0.3f, 0.25f, 0.999f,
                     1.0f, 1.7f, 4.0f}) {
        SCOPED_TRACE(testing::Message() << "frame time " << dt);
        lockHint();
        const std::vector<int> at = countedSecondsAt(dt, 100000);
        ASSERT_EQ(at.size(), static_cast<size_t>(GameLogic::kHintLockSeconds));
        for (int k = 1; k <= GameLogic::kHintLockSeconds; ++k) {
            const int reached = static_cast<int>(std::ceil(k / static_cast<double>(dt) - 1e-3));
            EXPECT_EQ(at[k - 1], std::max(k, reached)) << "second " << k;
        }
        EXPECT_FALSE(logic->isHintLocked());
        EXPECT_EQ(logic->getSecondLockHint(), 0);
    }
}

TEST_F(GameLogicClockTest, HintLockOutStandsStillOutsideAGameAndWithoutAHint) {
    // Never unlocked by a hint: the lock of a new logic has no seconds to count.
    logic->update(ACTION_RESUME, nullptr);
    logic->gameLoop(5.0f);
    EXPECT_TRUE(logic->isHintLocked());
    EXPECT_EQ(logic->getSecondLockHint(), 0);
    lockHint();
    logic->update(ACTION_PAUSE, nullptr);
    EXPECT_TRUE(countedSecondsAt(0.5f, 200).empty());
    logic->update(ACTION_RESUME, nullptr);
    // The half second counted before the pause is kept.
    logic->gameLoop(0.75f);
    EXPECT_EQ(logic->getSecondLockHint(), GameLogic::kHintLockSeconds);
    logic->gameLoop(0.25f);
    EXPECT_EQ(logic->getSecondLockHint(), GameLogic::kHintLockSeconds - 1);
}

// The longest game the configuration accepts still loses no more than a hundredth of its
// frame times to the float clock's rounding.
TEST_F(GameLogicClockTest, GameClockKeepsTimeInTheLongestGame) {
    resources.write("res/configClassic.json",
                    R"({"row":9,"col":12,"time":)" + std::to_string(GameInfo::kMaxTime) + "}");
    logic = GameLogic::create();
    logic->initLogic(0);
    logic->newGame();
    ASSERT_EQ(logic->getGameTime(), static_cast<float>(GameInfo::kMaxTime));
    for (int frame = 0; frame < 10 * 60; ++frame) logic->gameLoop(1.0f / 60);
    EXPECT_NEAR(logic->getGameTime(), GameInfo::kMaxTime - 10.0f, 0.1f);
}

}  // namespace
