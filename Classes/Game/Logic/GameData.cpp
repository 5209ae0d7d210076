/*
 * Answers questions about board set-ups, scores, hints and refreshes by passing them to the level
 * or the classic settings, chosen by the mode given in each call. loadData() has to run before the
 * answers reflect the configuration, and create() sees to that.
 */
#include "Game/Logic/GameData.h"

#include "Utils/Log.h"

std::unique_ptr<GameData> GameData::create() {
    auto data = std::make_unique<GameData>();
    data->loadData();
    return data;
}

void GameData::loadData() {
    // Both modes start from fresh objects, so nothing from an earlier load survives a reload.
    level = LevelMode();
    classic = ClassicMode();
    level.loadData();
    classic.loadData();
}

GameInfo GameData::getGameInfo(int mode, int index) const {
    if (!isLevelMode(mode)) return classic.getGameInfo();
    if (level.levels.empty()) {
        QLOG("no level is configured, playing the classic board");
        return classic.getGameInfo();
    }
    // A negative index becomes a huge position: -1 turns into 4294967295 and so gets the last
    // level, like an index past the end.
    const auto position = static_cast<size_t>(static_cast<unsigned>(index));
    return position < level.levels.size() ? level.levels[position] : level.levels.back();
}

int GameData::getMoveScore(int mode) const { return isLevelMode(mode) ? level.moveScore : classic.moveScore; }

int GameData::getInitHint(int mode) const { return isLevelMode(mode) ? level.hint : classic.hint; }

int GameData::getInitRefresh(int mode) const { return isLevelMode(mode) ? level.refresh : classic.refresh; }

// Classic mode adds no hints after a win.
int GameData::getAddHint(int mode) const { return isLevelMode(mode) ? level.addHint : 0; }

int GameData::getAddRefresh(int mode) const { return isLevelMode(mode) ? level.addRefresh : classic.addRefresh; }
