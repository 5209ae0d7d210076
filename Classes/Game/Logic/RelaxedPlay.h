#pragma once
#include "Engine/User/JsonFileStore.h"
#include "Engine/User/UserData.h"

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
    const UserData& progress(int mode) const { return mode == 0 ? classic : level; }
    // False when the progress could not be written (it is kept for this run all the same).
    bool saveProgress(int mode, const UserData& value);

private:
    bool save();

    JsonFileStore store;
    bool enabled = false;
    UserData classic;
    UserData level;
};
