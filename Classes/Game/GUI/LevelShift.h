#pragma once
#include <string>

// What the pieces do after a match on a level, in the player's words: the thirteen kinds of
// shift the rules cycle through.
class LevelShift {
public:
    static constexpr int kKinds = 13;

    LevelShift() = delete;

    // 0 (no shift) to 12, as the rules choose it from the level.
    static int kind(int level);
    // "pieces slide left".
    static std::string describe(int level);
    // "Level 5 — pieces slide left".
    static std::string banner(int level);
};
