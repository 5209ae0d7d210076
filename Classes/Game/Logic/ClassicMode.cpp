#include "Game/Logic/ClassicMode.h"

#include "Game/Logic/ConfigFile.h"
#include "Utils/Log.h"

void ClassicMode::loadData() {
    rapidjson::Document document;
    if (!ConfigFile::parse(kFileName, document)) {
        QLOG("load file json classic fail");
        return;
    }
    if (!document.IsObject()) return;
    ConfigFile::readInt(document, "row", row, kFileName);
    ConfigFile::readInt(document, "col", col, kFileName);
    ConfigFile::readInt(document, "time", time, kFileName);
    ConfigFile::readInt(document, "moveScore", moveScore, kFileName);
    ConfigFile::readInt(document, "addRefresh", addRefresh, kFileName);
    ConfigFile::readInt(document, "refresh", refresh, kFileName);
    ConfigFile::readInt(document, "hint", hint, kFileName);
}
