/*
 * Keeps the chosen tile set in a static variable and in a JSON file, and builds the picture path
 * for a piece. Loading replaces the variable with the stored choice, and choosing changes it
 * before writing the file.
 */
#include "Game/GUI/TileSet.h"

#include "Engine/User/JsonFileStore.h"
#include "Utils/Log.h"
#include "Utils/Utils.h"

namespace {
constexpr const char* kSetKey = "set";

const char* setFault(const rapidjson::Value& object) {
    auto it = object.FindMember(kSetKey);
    // A file without the key is no fault; load() then falls back to the animals.
    if (it == object.MemberEnd()) return nullptr;
    const bool known = it->value.IsInt() && it->value.GetInt() >= 0 && it->value.GetInt() < TileSet::kCount;
    return known ? nullptr : "\"set\" is not a known tile set";
}
}  // namespace

int TileSet::chosen = TileSet::kAnimals;

void TileSet::load() {
    const rapidjson::Document document = JsonFileStore(kFileName).load(setFault);
    auto it = document.FindMember(kSetKey);
    chosen = it != document.MemberEnd() ? it->value.GetInt() : kAnimals;
}

bool TileSet::choose(int set) {
    if (set < 0 || set >= kCount) return false;
    // Set before the file is written, so the choice holds for this run even when false is returned
    // because it was not stored. Only a set out of range leaves it unchanged.
    chosen = set;
    JsonFileStore store(kFileName);
    store.load(setFault);
    if (store.isHeld()) return false;
    rapidjson::Document document;
    document.SetObject();
    // StringRef keeps a pointer and copies nothing, which works because kSetKey lasts as long as
    // the program.
    document.AddMember(rapidjson::StringRef(kSetKey), set, document.GetAllocator());
    QLOG("tile set %d chosen", set);
    return store.save(document);
}

std::string TileSet::pictureFile(int set, int pieceId) {
    // Every set but the high-contrast one takes its pictures from the same folder.
    const char* folder = set == kHighContrast ? "res/Game/PieceContrast/piece" : "res/Game/Piece/piece";
    return folder + Utils::num2str(pieceId) + ".png";
}
