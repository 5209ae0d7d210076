#pragma once

// What the game is doing; the values are those the screens compare with.
enum GameState : int {
    IDLE = 0,
    PLAYING = 1,
    ENDED = 2,
    PAUSED = 3,
};
