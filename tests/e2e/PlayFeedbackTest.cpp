#include <string>
#include <vector>

#include "Engine/GameClient.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/ClockReadout.h"
#include "Game/GUI/LevelShift.h"
#include "Game/GUI/ShiftIcon.h"
#include "GameScreenFixture.h"

namespace {

// What the game says to the player while a board is played: the level's shift, the clock.
using PlayFeedbackTest = GameScreenFixture;

TEST_F(PlayFeedbackTest, BannerNamesTheShiftOfEveryKindInBothLanguages) {
    const std::vector<std::string> english = {
        "Level 1 — pieces stay in place",
        "Level 2 — pieces fall down",
        "Level 3 — pieces rise up",
        "Level 4 — pieces slide right",
        "Level 5 — pieces slide left",
        "Level 6 — pieces spread out to the left and right",
        "Level 7 — pieces spread out up and down",
        "Level 8 — pieces spread out to the left and right",
        "Level 9 — pieces spread out up and down",
        "Level 10 — pieces slide down to the left",
        "Level 11 — pieces slide down to the right",
        "Level 12 — pieces slide up to the left",
        "Level 13 — pieces slide up to the right",
    };
    ShiftIcon* icon = ShiftIcon::create();
    ASSERT_NE(icon, nullptr);
    for (int level = 1; level <= LevelShift::kKinds; ++level) {
        SCOPED_TRACE(level);
        g_userInfo->languageGame = 1;
        EXPECT_EQ(LevelShift::banner(level), english[static_cast<size_t>(level - 1)]);
        // The cycle starts again after thirteen levels.
        EXPECT_EQ(LevelShift::describe(level + LevelShift::kKinds), LevelShift::describe(level));
        g_userInfo->languageGame = 0;
        const std::string vietnamese = LevelShift::banner(level);
        EXPECT_EQ(vietnamese.rfind("Màn " + std::to_string(level) + " — ", 0), 0u) << vietnamese;
        EXPECT_NE(LevelShift::describe(level), english[static_cast<size_t>(level - 1)]);
        icon->showLevel(level);
        EXPECT_EQ(icon->getKind(), level - 1);
    }
    g_userInfo->languageGame = 0;
    EXPECT_EQ(LevelShift::banner(1234), "Màn 1.234 — " + LevelShift::describe(1234 % 13));
}

TEST(ClockReadoutText, MinutesAndSecondsRoundTheWayThePlayerCounts) {
    struct Case {
        float seconds;
        bool roundUp;
        const char* text;
    };
    for (const Case& c : {Case{480.0f, true, "8:00"}, Case{479.2f, true, "8:00"}, Case{59.99f, true, "1:00"},
                          Case{60.0f, true, "1:00"}, Case{0.01f, true, "0:01"}, Case{0.0f, true, "0:00"},
                          Case{-3.0f, true, "0:00"}, Case{125.7f, false, "2:05"}, Case{3600.0f, false, "60:00"}})
        EXPECT_EQ(ClockReadout::minutesSeconds(c.seconds, c.roundUp), c.text) << c.seconds;
}

}  // namespace
