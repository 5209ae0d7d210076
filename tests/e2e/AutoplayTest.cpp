/*
 * Lets Autoplay play the running game until both modes have moved on, then checks its counts of
 * games, hints, results and taps against loose bounds.
 */
#include "Engine/GameClient.h"
#include "Engine/User/UserInfo.h"
#include "Game/Autoplay/Autoplay.h"
#include "GameScreenFixture.h"

namespace {

using AutoplayTest = GameScreenFixture;

TEST_F(AutoplayTest, ClearsLevelsInBothModes) {
    const int classicStart = g_userInfo->getLevel(0);
    const int levelStart = g_userInfo->getLevel(1);
    Autoplay player(7);
    player.start();
    const bool cleared = runUntil(
        [&] {
            // A level mode start below 1 counts as 1, so a start of 0 needs level 3 and a start of
            // 5 needs 7.
            return g_userInfo->getLevel(0) > classicStart && g_userInfo->getLevel(1) >= std::max(levelStart, 1) + 2;
        },
        900.0f);
    const Autoplay::Stats& stats = player.getStats();
    EXPECT_TRUE(cleared) << "classic " << g_userInfo->getLevel(0) << ", level " << g_userInfo->getLevel(1) << ", taps "
                         << stats.taps << ", games " << stats.gamesStarted;
    EXPECT_GE(stats.classicGames, 1);
    EXPECT_GE(stats.levelGames, 2);
    EXPECT_GE(stats.hints, 1);
    EXPECT_GE(stats.results, 2);
    // About two taps a second at most.
    EXPECT_LE(stats.taps, static_cast<int>(900 * 2.5));
}

}  // namespace
