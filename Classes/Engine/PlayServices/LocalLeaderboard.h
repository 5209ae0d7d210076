#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "plugins/playgames/LocalScore.h"

// The local leaderboard of each mode, read from the scores the play-games service keeps: the
// best score of all time, of this calendar week (from Monday) and of today, by the local clock.
class LocalLeaderboard {
public:
    struct Best {
        bool found = false;
        long score = 0;
        int64_t time = 0;  // when the best was first reached
    };
    struct Standings {
        Best allTime;
        Best week;
        Best today;
    };

    LocalLeaderboard() = delete;

    // The tag a mode's scores are submitted with (mode 0 is classic, any other the level mode).
    static std::string modeTag(int mode);
    static Standings standings(const std::vector<plugins::LocalScore>& scores, int mode, int64_t now);
    // The game's leaderboard as the service holds it now, by the service's clock.
    static Standings standings(int mode);

    // The local midnight that starts the day of `time`, and the one that starts its week.
    static int64_t startOfDay(int64_t time);
    static int64_t startOfWeek(int64_t time);
};
