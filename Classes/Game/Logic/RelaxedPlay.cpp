/*
 * Keeps the relaxed switch and two sets of progress in memory and mirrors them in one JSON
 * document. load() fills these members from the store; setEnabled() and saveProgress() change a
 * member first and then have save() write the whole document anew. load() therefore has to come
 * before the first change, or that write puts default values in place of the stored progress.
 */
#include "Game/Logic/RelaxedPlay.h"

#include <utility>

namespace {

// Reading and writing both walk this table, so their keys cannot drift apart; a field added here
// is loaded and saved at once.
const std::pair<const char*, int UserData::*> kFields[] = {
    {"level", &UserData::level},
    {"hint", &UserData::hint},
    {"refresh", &UserData::refresh},
    {"score", &UserData::score},
};

// A member of the wrong kind keeps the field's value.
UserData readProgress(const rapidjson::Document& document, const char* name) {
    UserData result;
    auto it = document.FindMember(name);
    if (it == document.MemberEnd() || !it->value.IsObject()) return result;
    for (const auto& [key, field] : kFields) {
        auto member = it->value.FindMember(key);
        if (member != it->value.MemberEnd() && member->value.IsInt()) result.*field = member->value.GetInt();
    }
    return result;
}

rapidjson::Value writeProgress(const UserData& progress, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value value(rapidjson::kObjectType);
    // StringRef keeps a pointer to the key without copying it, which works because the keys are
    // literals.
    for (const auto& [key, field] : kFields) value.AddMember(rapidjson::StringRef(key), progress.*field, allocator);
    return value;
}

}  // namespace

void RelaxedPlay::load() {
    const rapidjson::Document document = store.load();
    auto it = document.FindMember("enabled");
    enabled = it != document.MemberEnd() && it->value.IsBool() && it->value.GetBool();
    classic = readProgress(document, "classic");
    level = readProgress(document, "level");
}

void RelaxedPlay::setEnabled(bool value) {
    enabled = value;
    save();
}

bool RelaxedPlay::saveProgress(int mode, const UserData& value) {
    (mode == 0 ? classic : level) = value;
    return save();
}

bool RelaxedPlay::save() {
    rapidjson::Document document;
    document.SetObject();
    auto& allocator = document.GetAllocator();
    document.AddMember("enabled", enabled, allocator);
    document.AddMember("classic", writeProgress(classic, allocator), allocator);
    document.AddMember("level", writeProgress(level, allocator), allocator);
    return store.save(document);
}
