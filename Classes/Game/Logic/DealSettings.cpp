/*
 * Keeps the choice of deals in a JSON store; the setter writes it out at once.
 */
#include "Game/Logic/DealSettings.h"

void DealSettings::load() {
    const rapidjson::Document document = store.load();
    auto it = document.FindMember("allowUnsolvable");
    // A missing or non-boolean member turns the setting off.
    allowUnsolvable = it != document.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

void DealSettings::setAllowUnsolvable(bool value) {
    allowUnsolvable = value;
    rapidjson::Document document;
    document.SetObject();
    document.AddMember("allowUnsolvable", allowUnsolvable, document.GetAllocator());
    store.save(document);
}
