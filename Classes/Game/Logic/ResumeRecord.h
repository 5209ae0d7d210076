#pragma once
#include "Game/Logic/BoardSnapshot.h"

// The game a player left in the middle: which game it was, how it stood when the player left
// (`now`) and how its level was dealt (`start`, for restarting it).
struct ResumeRecord {
    int mode = 0;
    bool relaxed = false;
    int level = 1;
    int rows = 0;
    int cols = 0;
    float playedSeconds = 0.0f;
    // Whole seconds left of the hint's rest; 0 when a hint may be given.
    int hintRest = 0;
    BoardSnapshot now;
    BoardSnapshot start;
};
