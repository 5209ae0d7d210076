#pragma once
#include <vector>

#include "Game/Logic/GameInfo.h"

namespace engine {
class JsonReader;
}

// The level mode's numbers: a list of boards, one per level, in level order.
class LevelMode {
public:
    static constexpr const char* kFileName = "res/configLevel.json";

    void loadData();

    int moveScore = 20;
    int addRefresh = 1;
    int addHint = 2;
    int refresh = 2;
    int hint = 4;
    std::vector<GameInfo> levels;

private:
    void readLevels(const engine::JsonReader& document);
};
