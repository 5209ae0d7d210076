#pragma once

// The mode the player last started (0 classic, 1 level), kept in a small file of its own in the
// data folder so the menu can show that mode's progress after a restart. The file is
// replaced whole; a damaged one is moved aside, one that cannot be read is never saved over.
class LastModeStore {
public:
    static constexpr const char* kFileName = "LastMode.json";
    static constexpr int kNone = -1;

    LastModeStore() = delete;

    // The stored mode, or kNone when there is none (or it is damaged).
    static int load();
    // False (with a log line) when the mode could not be kept.
    static bool save(int mode);
};
