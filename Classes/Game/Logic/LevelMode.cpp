#include "Game/Logic/LevelMode.h"

#include "Game/Logic/ConfigFile.h"
#include "Utils/Log.h"

namespace {

bool isIntMember(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsInt();
}

}  // namespace

void LevelMode::loadData() {
    rapidjson::Document document;
    if (!ConfigFile::parse(kFileName, document)) {
        QLOG("load file json level fail");
        return;
    }
    if (!document.IsObject()) return;
    ConfigFile::readInt(document, "moveScore", moveScore, kFileName);
    ConfigFile::readInt(document, "addRefresh", addRefresh, kFileName);
    ConfigFile::readInt(document, "addHint", addHint, kFileName);
    ConfigFile::readInt(document, "refresh", refresh, kFileName);
    ConfigFile::readInt(document, "hint", hint, kFileName);
    auto list = document.FindMember("levels");
    if (list == document.MemberEnd()) return;
    if (!list->value.IsArray()) {
        QLOG("%s: \"levels\" is not an array", kFileName);
        return;
    }
    for (rapidjson::SizeType i = 0; i < list->value.Size(); ++i) {
        const rapidjson::Value& level = list->value[i];
        if (!level.IsObject() || !isIntMember(level, "row") || !isIntMember(level, "col") ||
            !isIntMember(level, "time")) {
            // Skipping it would renumber every later level; the levels before it are kept and
            // the later ones play the last good board.
            QLOG("%s: level %u needs the integers \"row\", \"col\" and \"time\"; levels from it on are ignored",
                 kFileName, i + 1);
            return;
        }
        levels.push_back({level["row"].GetInt(), level["col"].GetInt(), level["time"].GetInt()});
    }
}
