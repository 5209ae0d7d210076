#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Engine/PlayServices/LocalLeaderboard.h"

namespace {

// The calendar windows follow the local clock: each case names its zone (POSIX rules, so no
// zone files are needed) and the zone is restored afterwards.
class LocalLeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) savedZone = zone;
    }
    void TearDown() override {
        if (savedZone)
            setenv("TZ", savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    std::optional<std::string> savedZone;
};

constexpr const char* kUtc = "UTC0";
constexpr int64_t kThursdayMidnight = 1798070400;  // 2026-12-24 00:00 UTC
constexpr int64_t kMondayMidnight = 1797811200;    // 2026-12-21 00:00 UTC
constexpr int64_t kHour = 3600;

TEST_F(LocalLeaderboardTest, DaysAndWeeksStartAtLocalMidnightWeeksOnMonday) {
    struct Case {
        const char* what;
        const char* zone;
        int64_t now;
        int64_t dayStart;
        int64_t weekStart;
    } cases[] = {
        {"a Thursday afternoon", kUtc, kThursdayMidnight + 15 * kHour, kThursdayMidnight, kMondayMidnight},
        {"the first second of a week", kUtc, kMondayMidnight, kMondayMidnight, kMondayMidnight},
        {"the last second of a week", kUtc, 1798415999, 1798329600, kMondayMidnight},
        // 20:00 UTC on Thursday is already Friday 03:00 seven hours east.
        {"a zone east of UTC past its midnight", "ICT-7", kThursdayMidnight + 20 * kHour, 1798131600, 1797786000},
        // Monday started in summer time, Sunday night is in winter time: the week lasts 7 days
        // and an hour.
        {"a Sunday night after the clocks went back", "CET-1CEST,M3.5.0,M10.5.0/3", 1792969140, 1792879200, 1792360800},
        {"the day the clocks go forward", "CET-1CEST,M3.5.0,M10.5.0/3", 1774778400, 1774738800, 1774220400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useZone(c.zone);
        EXPECT_EQ(LocalLeaderboard::startOfDay(c.now), c.dayStart);
        EXPECT_EQ(LocalLeaderboard::startOfWeek(c.now), c.weekStart);
    }
}

std::string shown(const LocalLeaderboard::Best& best) {
    return best.found ? std::to_string(best.score) + "@" + std::to_string(best.time) : "none";
}

TEST_F(LocalLeaderboardTest, EachModeRanksOnlyItsOwnScoresInEachWindow) {
    useZone(kUtc);
    const int64_t now = kThursdayMidnight + 15 * kHour;
    const std::vector<plugins::LocalScore> scores = {
        {500, kMondayMidnight - 1, "classic"},  // last week's last second
        {300, kMondayMidnight, "classic"},
        {200, kThursdayMidnight - 1, "classic"},
        {300, kThursdayMidnight - 1, "classic"},  // equal to this week's best: the earlier stays
        {100, kThursdayMidnight, "classic"},
        {900, now, "level"},
        {99999, now, ""},  // a score from before scores were tagged belongs to no mode
    };
    struct Case {
        int mode;
        const char* allTime;
        const char* week;
        const char* today;
    } cases[] = {
        {0, "500@1797811199", "300@1797811200", "100@1798070400"},
        {1, "900@1798124400", "900@1798124400", "900@1798124400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const LocalLeaderboard::Standings board = LocalLeaderboard::standings(scores, c.mode, now);
        EXPECT_EQ(shown(board.allTime), c.allTime);
        EXPECT_EQ(shown(board.week), c.week);
        EXPECT_EQ(shown(board.today), c.today);
    }
    const LocalLeaderboard::Standings none = LocalLeaderboard::standings({{900, now, "level"}}, 0, now);
    EXPECT_EQ(shown(none.allTime) + shown(none.week) + shown(none.today), "nonenonenone");
    EXPECT_NE(LocalLeaderboard::modeTag(0), LocalLeaderboard::modeTag(1));
}

}  // namespace
