#pragma once
#include "Game/Logic/JsonFileStore.h"

// Progress of one mode played without a clock; -1 is "never stored", as in the player's store.
struct RelaxedProgress {
    int level = -1;
    int hint = -1;
    int refresh = -1;
    int score = 0;
};

// The relaxed setting (no time limit, no time bonus) and the progress of relaxed games, which
// is kept apart from the timed progress and never reaches the leaderboard.
class RelaxedPlay {
public:
    static constexpr const char* kFileName = "quorvel_relaxed.json";

    RelaxedPlay() : store(kFileName) {}
    void load();

    bool isEnabled() const { return enabled; }
    void setEnabled(bool value);
    // Mode 0 is classic, any other mode the level mode.
    const RelaxedProgress& progress(int mode) const { return mode == 0 ? classic : level; }
    void saveProgress(int mode, const RelaxedProgress& value);

private:
    void save();

    JsonFileStore store;
    bool enabled = false;
    RelaxedProgress classic;
    RelaxedProgress level;
};
