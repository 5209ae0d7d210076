#pragma once
#include <map>
#include <string>

#include "Game/Logic/JsonFileStore.h"

// The player's record of one mode, timed or relaxed.
struct ModeStatistics {
    int played = 0;
    int won = 0;
    int streak = 0;
    int bestStreak = 0;
    int bestScore = 0;
    int hints = 0;
    int shuffles = 0;
    // Level -> the fewest seconds it was ever cleared in.
    std::map<int, float> fastestClear;
};

// Statistics per mode (0 classic, 1 level) and per kind of play, kept in a file of their own.
// Every change is saved at once.
class PlayStatistics {
public:
    static constexpr const char* kFileName = "quorvel_statistics.json";

    PlayStatistics() : store(kFileName) {}
    void load();

    const ModeStatistics& get(int mode, bool relaxed) const;
    // A game that ended: won or not, its score, and the seconds it was played.
    void recordGame(int mode, bool relaxed, int level, bool won, int score, float seconds);
    void recordHint(int mode, bool relaxed);
    void recordShuffle(int mode, bool relaxed);

private:
    static std::string keyOf(int mode, bool relaxed);
    ModeStatistics& record(int mode, bool relaxed) { return records[keyOf(mode, relaxed)]; }
    void save();

    JsonFileStore store;
    std::map<std::string, ModeStatistics> records;
};
