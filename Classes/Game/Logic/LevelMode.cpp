/*
 * Fills the level mode's numbers and boards from a JSON config file. When the file does not load
 * or is not an object, the defaults stay and no board is added. Boards are appended in file order
 * until one throws, so their place in the list is their place in the file.
 */
#include "Game/Logic/LevelMode.h"

#include "Game/Logic/ConfigFile.h"
#include "Utils/Log.h"

void LevelMode::loadData() {
    const auto document = ConfigFile::load(kFileName);
    if (!document) {
        QLOG("load file json level fail");
        return;
    }
    if (!document->isObject()) return;
    ConfigFile::readInt(*document, "moveScore", moveScore, ConfigFile::kCount);
    ConfigFile::readInt(*document, "addRefresh", addRefresh, ConfigFile::kCount);
    ConfigFile::readInt(*document, "addHint", addHint, ConfigFile::kCount);
    ConfigFile::readInt(*document, "refresh", refresh, ConfigFile::kCount);
    ConfigFile::readInt(*document, "hint", hint, ConfigFile::kCount);
    readLevels(*document);
}

void LevelMode::readLevels(const engine::JsonReader& document) {
    try {
        const auto list = document.optionalMember("levels");
        if (!list) return;
        for (const engine::JsonReader& level : list->elements()) {
            // Skipping a bad level would renumber every later one; the levels before it are kept
            // and the later ones play the last good board.
            const GameInfo info{ConfigFile::requireInt(level, "row", {GameInfo::kMinRows, GameInfo::kMaxRows}),
                                ConfigFile::requireInt(level, "col", {GameInfo::kMinCols, GameInfo::kMaxCols}),
                                ConfigFile::requireInt(level, "time", {0, GameInfo::kMaxTime})};
            // This must come before push_back, so that a board it rejects by throwing never enters
            // the list. If the third of five levels throws, the list gains two.
            ConfigFile::requireEvenPieces(level, "col", info.row, info.col);
            levels.push_back(info);
        }
    } catch (const engine::JsonFormatError& error) {
        QLOG("%s; levels from it on are ignored", error.what());
    }
}
