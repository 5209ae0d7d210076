#pragma once
#include <memory>

#include "Game/Logic/ClassicMode.h"
#include "Game/Logic/GameInfo.h"
#include "Game/Logic/LevelMode.h"

// The tunable numbers of both game modes. Mode 1 is the level mode; any other value is classic.
class GameData {
public:
    static std::unique_ptr<GameData> create();
    // Reads both configuration files again (create does this once).
    void loadData();

    // Level mode: the entry of that index, the last one for an index out of range, and the
    // classic board while the level list is empty. Classic mode: the classic board.
    GameInfo getGameInfo(int mode, int index) const;
    int getMoveScore(int mode) const;
    int getInitHint(int mode) const;
    int getInitRefresh(int mode) const;
    int getAddHint(int mode) const;
    int getAddRefresh(int mode) const;

    const ClassicMode& getClassicMode() const { return classic; }
    const LevelMode& getLevelMode() const { return level; }

private:
    static bool isLevelMode(int mode) { return mode == 1; }

    ClassicMode classic;
    LevelMode level;
};
