/*
 * Fills the classic mode's numbers from its JSON resource, each one read on its own so that a
 * missing or refused value leaves the field as it was.
 */
#include "Game/Logic/ClassicMode.h"

#include "Game/Logic/ConfigFile.h"
#include "Utils/Log.h"

void ClassicMode::loadData() {
    const auto document = ConfigFile::load(kFileName);
    if (!document) {
        QLOG("load file json classic fail");
        return;
    }
    if (!document->isObject()) return;
    ConfigFile::readInt(*document, "row", row, {GameInfo::kMinRows, GameInfo::kMaxRows});
    // Needs row to be read already, since the columns are checked against it for an even number of
    // pieces.
    ConfigFile::readColumns(*document, "col", col, {GameInfo::kMinCols, GameInfo::kMaxCols}, row);
    ConfigFile::readInt(*document, "time", time, {0, GameInfo::kMaxTime});
    ConfigFile::readInt(*document, "moveScore", moveScore, ConfigFile::kCount);
    ConfigFile::readInt(*document, "addRefresh", addRefresh, ConfigFile::kCount);
    ConfigFile::readInt(*document, "refresh", refresh, ConfigFile::kCount);
    ConfigFile::readInt(*document, "hint", hint, ConfigFile::kCount);
}
