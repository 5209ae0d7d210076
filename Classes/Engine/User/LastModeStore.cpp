/*
 * Keeps a single number, the mode, in a JSON file through a short-lived JsonFileStore. Loading and
 * saving both pass modeFault as the check, so what modeOf reads is either a sound 0 or 1 or an
 * empty object.
 */
#include "Engine/User/LastModeStore.h"

#include "Engine/User/JsonFileStore.h"

namespace {
constexpr const char* kModeKey = "mode";

const char* modeFault(const rapidjson::Value& object) {
    auto it = object.FindMember(kModeKey);
    const bool isMode =
        it != object.MemberEnd() && it->value.IsInt() && (it->value.GetInt() == 0 || it->value.GetInt() == 1);
    return isMode ? nullptr : "\"mode\" is not 0 or 1";
}

// GetInt needs no type test here because modeFault has already refused other types.
int modeOf(const rapidjson::Document& document) {
    auto it = document.FindMember(kModeKey);
    return it != document.MemberEnd() ? it->value.GetInt() : LastModeStore::kNone;
}
}  // namespace

int LastModeStore::load() { return modeOf(JsonFileStore(kFileName).load(modeFault)); }

bool LastModeStore::save(int mode) {
    JsonFileStore store(kFileName);
    rapidjson::Document document = store.load(modeFault);
    // An unreadable file may be something the player wants back: the store leaves it.
    if (store.isHeld()) return false;
    // Starting the same mode again costs no write.
    if (modeOf(document) == mode) return true;
    document.SetObject();
    document.AddMember(rapidjson::StringRef(kModeKey), mode, document.GetAllocator());
    return store.save(document);
}
