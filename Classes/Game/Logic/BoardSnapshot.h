#pragma once
#include <vector>

// A board and the values that go with it at one moment of a game: where a level started, or
// where the player left it.
struct BoardSnapshot {
    std::vector<int> board;
    float gameTime = 0.0f;
    int score = 0;
    int scoreOneGame = 0;
    int numHint = 0;
    int numRefresh = 0;
};
