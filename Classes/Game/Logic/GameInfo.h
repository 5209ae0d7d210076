#pragma once

// One board set-up: the board size with both rings, and the game time in seconds.
struct GameInfo {
    // The sizes the configuration accepts: from one inner cell up to the largest board.
    static constexpr int kMinRows = 5;
    static constexpr int kMaxRows = 13;
    static constexpr int kMinCols = 5;
    static constexpr int kMaxCols = 20;
    // Up to an hour: the clock is a float, and near a day its steps of a frame would be
    // rounded by several percent.
    static constexpr int kMaxTime = 60 * 60;

    int row = 0;
    int col = 0;
    int time = 0;

    bool operator==(const GameInfo& other) const = default;
};
