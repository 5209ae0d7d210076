/*
 * Keeps one yes-or-no setting in a JSON object: a missing or non-boolean member reads as false,
 * and each change is saved at once.
 */
#include "Game/Logic/HintSettings.h"

namespace {
constexpr const char* kShowsPairKey = "showsPair";
}

void HintSettings::load() {
    const rapidjson::Document document = store.load();
    auto it = document.FindMember(kShowsPairKey);
    showPair = it != document.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

void HintSettings::setShowsPair(bool value) {
    showPair = value;
    rapidjson::Document document;
    document.SetObject();
    document.AddMember(rapidjson::StringRef(kShowsPairKey), showPair, document.GetAllocator());
    store.save(document);
}
