#pragma once
#include <vector>

#include "Game/Logic/ResumeRecord.h"

// Whether a game kept from last time is the one this start would deal: its mode and kind, its
// level with the score the level started with, its board size and time limit, and boards whose
// pieces all pair up on the new board's layout.
class ResumeCheck {
public:
    // The game about to start; `layout` is its board before the deal.
    ResumeCheck(int mode, bool relaxed, int level, int score, int rows, int cols, float timeLimit,
                const std::vector<int>& layout)
        : mode(mode), relaxed(relaxed), level(level), score(score), rows(rows), cols(cols), timeLimit(timeLimit),
          layout(layout) {}

    // What makes the kept game not this one, or nullptr when it is.
    const char* staleness(const ResumeRecord& kept) const;

private:
    bool fitsLayout(const std::vector<int>& cells) const;

    int mode;
    bool relaxed;
    int level;
    int score;
    int rows;
    int cols;
    float timeLimit;
    const std::vector<int>& layout;
};
