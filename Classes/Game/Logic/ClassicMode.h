#pragma once
#include "Game/Logic/GameInfo.h"

// The classic mode's numbers: one board size and time for every game.
class ClassicMode {
public:
    static constexpr const char* kFileName = "res/configClassic.json";

    void loadData();
    GameInfo getGameInfo() const { return {row, col, time}; }

    int row = 0;
    int col = 0;
    int time = 0;
    int moveScore = 20;
    int addRefresh = 1;
    int refresh = 18;
    int hint = 0;
};
