#pragma once

// One board set-up: the board size with both rings, and the game time in seconds.
struct GameInfo {
    int row = 0;
    int col = 0;
    int time = 0;

    bool operator==(const GameInfo& other) const = default;
};
