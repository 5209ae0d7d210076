/*
 * Decides which waiting records survive a start, and converts the progress they wait for to and
 * from JSON. keptAtStart walks the marks twice: first to find the last match of each mode and
 * kind, then to keep everything up to it. Writing and reading share one field table, so their
 * member names agree.
 */
#include "Game/Logic/ProgressWaiting.h"

#include <cstddef>
#include <map>
#include <utility>

namespace {

const std::pair<const char*, int UserData::*> kProgressFields[] = {
    {"level", &UserData::level},
    {"hint", &UserData::hint},
    {"refresh", &UserData::refresh},
    {"score", &UserData::score},
};

// A field added to kProgressFields must be compared here as well, or two differing progresses
// would count as the same.
bool sameProgress(const UserData& a, const UserData& b) {
    return a.level == b.level && a.hint == b.hint && a.refresh == b.refresh && a.score == b.score;
}

}  // namespace

std::vector<bool> ProgressWaiting::keptAtStart(const std::vector<Mark>& marks, const StoredProgress& storedProgress) {
    std::vector<bool> kept(marks.size(), false);
    std::map<std::pair<int, bool>, size_t> keptUpTo;  // mode and kind -> marks up to this place kept
    for (size_t i = 0; i < marks.size(); ++i) {
        const Mark& mark = marks[i];
        const UserData stored = storedProgress ? storedProgress(mark.mode, mark.relaxed) : UserData{};
        // A later match overwrites an earlier one. If marks 0 and 2 of four in one mode match, the
        // value ends at 3, so mark 1 is kept and mark 3 is not.
        if (sameProgress(stored, mark.progress))
            keptUpTo[{mark.mode, mark.relaxed}] = i + 1;
    }
    for (size_t i = 0; i < marks.size(); ++i) {
        auto it = keptUpTo.find({marks[i].mode, marks[i].relaxed});
        kept[i] = it != keptUpTo.end() && i < it->second;
    }
    return kept;
}

rapidjson::Value ProgressWaiting::write(const UserData& progress, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value value(rapidjson::kObjectType);
    for (const auto& [name, field] : kProgressFields)
        value.AddMember(rapidjson::StringRef(name), progress.*field, allocator);
    return value;
}

bool ProgressWaiting::read(const rapidjson::Value& object, UserData& progress) {
    if (!object.IsObject()) return false;
    for (const auto& [name, field] : kProgressFields) {
        auto it = object.FindMember(name);
        if (it == object.MemberEnd() || !it->value.IsInt()) return false;
        progress.*field = it->value.GetInt();
    }
    return true;
}
