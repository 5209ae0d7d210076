#pragma once

// How the last game ended.
enum GameResult : int {
    WIN = 1,
    LOSE = 2,
};
