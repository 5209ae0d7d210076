/*
 * Finds the best score of one mode in a single pass: entries with another tag are dropped, and the
 * rest compete for all time and, when recent enough, for the week and the day. Both lower bounds
 * are local midnights computed once from `now`.
 */
#include "Engine/PlayServices/LocalLeaderboard.h"

#include <ctime>

#include "BuildSettings.h"
#include "plugins/playgames/PlayGames.h"

namespace {

// On a Wednesday tm_wday is 3, which gives 2 days back to Monday; Sunday gives 6, so it closes the
// week.
constexpr int kDaysFromMonday[] = {6, 0, 1, 2, 3, 4, 5};  // by tm_wday, Sunday first

std::tm localTime(int64_t time) {
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// The clocks may change at midnight: mktime settles which midnight it is.
int64_t midnightOf(std::tm local, int daysBack) {
    // The day may drop to zero or below, and mktime normalises it: the 2nd minus 3 is -1, the last
    // day but one of the previous month.
    local.tm_mday -= daysBack;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

void consider(LocalLeaderboard::Best& best, const plugins::LocalScore& entry) {
    // On equal scores the earlier time wins, whatever the order of the entries.
    if (best.found && (entry.score < best.score || (entry.score == best.score && entry.time >= best.time))) return;
    best = {true, entry.score, entry.time};
}

}  // namespace

std::string LocalLeaderboard::modeTag(int mode) { return mode == 0 ? "classic" : "level"; }

LocalLeaderboard::Standings LocalLeaderboard::standings(const std::vector<plugins::LocalScore>& scores, int mode,
                                                        int64_t now) {
    const std::string tag = modeTag(mode);
    const int64_t today = startOfDay(now);
    const int64_t week = startOfWeek(now);
    Standings result;
    for (const plugins::LocalScore& entry : scores) {
        if (entry.tag != tag) continue;
        consider(result.allTime, entry);
        if (entry.time >= week) consider(result.week, entry);
        if (entry.time >= today) consider(result.today, entry);
    }
    return result;
}

LocalLeaderboard::Standings LocalLeaderboard::standings(int mode) {
    plugins::PlayGames& service = plugins::PlayGames::getInstance();
    return standings(service.localScores(QUORVEL_LEADERBOARD_ID), mode, service.now());
}

int64_t LocalLeaderboard::startOfDay(int64_t time) { return midnightOf(localTime(time), 0); }

int64_t LocalLeaderboard::startOfWeek(int64_t time) {
    const std::tm local = localTime(time);
    return midnightOf(local, kDaysFromMonday[local.tm_wday]);
}
