/*
 * Keeps one true-or-false flag in a JSON file. Both methods load it with seenFault as the check,
 * and a missing flag counts as not seen.
 */
#include "Engine/User/HowToPlayStore.h"

#include "Engine/User/JsonFileStore.h"

namespace {
constexpr const char* kSeenKey = "seen";

const char* seenFault(const rapidjson::Value& object) {
    auto it = object.FindMember(kSeenKey);
    return it == object.MemberEnd() || it->value.IsBool() ? nullptr : "\"seen\" is not true or false";
}

bool seenIn(const rapidjson::Document& document) {
    auto it = document.FindMember(kSeenKey);
    return it != document.MemberEnd() && it->value.GetBool();
}
}  // namespace

bool HowToPlayStore::isSeen() { return seenIn(JsonFileStore(kFileName).load(seenFault)); }

bool HowToPlayStore::markSeen() {
    JsonFileStore store(kFileName);
    rapidjson::Document document = store.load(seenFault);
    if (store.isHeld()) return false;
    if (seenIn(document)) return true;
    // Empties the document first, so the key cannot end up in it twice when an earlier load held
    // "seen" as false.
    document.SetObject();
    document.AddMember(rapidjson::StringRef(kSeenKey), true, document.GetAllocator());
    return store.save(document);
}
