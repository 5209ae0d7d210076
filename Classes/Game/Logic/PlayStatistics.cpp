/*
 * Keeps play records for each pairing of game mode and relaxed or timed play, and mirrors them in
 * a JSON file. load replaces what is in memory; afterwards every recording call changes one record
 * and rewrites the whole file from the map. Reading is tolerant member by member, so one bad value
 * does not cost the rest of a record.
 */
#include "Game/Logic/PlayStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "Game/Logic/SaturatingMath.h"

namespace {

// Reader and writer both walk this table, so a count added here is loaded and saved alike. The
// names are the file's member names: renaming one makes stored values under the old name go
// unread.
const std::pair<const char*, int ModeStatistics::*> kCounts[] = {
    {"played", &ModeStatistics::played},       {"won", &ModeStatistics::won},
    {"streak", &ModeStatistics::streak},       {"bestStreak", &ModeStatistics::bestStreak},
    {"bestScore", &ModeStatistics::bestScore}, {"hints", &ModeStatistics::hints},
    {"shuffles", &ModeStatistics::shuffles},
};

// Far beyond any game, yet well inside what a float and a whole count of seconds hold.
constexpr double kLongestClear = 1e9;

// Members of the wrong kind, negative counts and times that are no times are left out.
ModeStatistics readRecord(const rapidjson::Value& value) {
    ModeStatistics result;
    if (!value.IsObject()) return result;
    for (const auto& [name, field] : kCounts) {
        auto it = value.FindMember(name);
        // A number outside int's range fails IsInt, and the field keeps its default.
        if (it != value.MemberEnd() && it->value.IsInt() && it->value.GetInt() >= 0) result.*field = it->value.GetInt();
    }
    auto fastest = value.FindMember("fastestClear");
    if (fastest == value.MemberEnd() || !fastest->value.IsObject()) return result;
    for (auto& entry : fastest->value.GetObject()) {
        char* end = nullptr;
        const char* name = entry.name.GetString();
        const long level = std::strtol(name, &end, 10);
        // The whole name must be a number: "12" passes, "12a" stops at the letter, and an empty
        // name leaves end at the start.
        if (end == name || *end != '\0' || !entry.value.IsNumber()) continue;
        // long may be wider than int, so the range is tested before the cast below could change
        // the level.
        if (level < std::numeric_limits<int>::min() || level > std::numeric_limits<int>::max()) continue;
        const double seconds = entry.value.GetDouble();
        if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongestClear) continue;
        result.fastestClear[static_cast<int>(level)] = static_cast<float>(seconds);
    }
    return result;
}

rapidjson::Value writeRecord(const ModeStatistics& record, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value value(rapidjson::kObjectType);
    // StringRef stores only the pointer, which is fine for the table's string literals.
    for (const auto& [name, field] : kCounts) value.AddMember(rapidjson::StringRef(name), record.*field, allocator);
    rapidjson::Value fastest(rapidjson::kObjectType);
    // The level's text is a temporary, so the allocator has to copy it, unlike the names above.
    for (const auto& [level, seconds] : record.fastestClear)
        fastest.AddMember(rapidjson::Value(std::to_string(level).c_str(), allocator),
                          rapidjson::Value(static_cast<double>(seconds)), allocator);
    value.AddMember("fastestClear", fastest, allocator);
    return value;
}

}  // namespace

std::string PlayStatistics::keyOf(int mode, bool relaxed) {
    // Mode 0 is classic and any other value counts as level; mode 1 relaxed gives "levelRelaxed".
    // These keys are also the file's member names.
    return std::string(mode == 0 ? "classic" : "level") + (relaxed ? "Relaxed" : "Timed");
}

void PlayStatistics::load() {
    // Clearing first drops records the file no longer holds. Only the four known keys are picked
    // up, so other members disappear from the file at the next save.
    records.clear();
    const rapidjson::Document document = store.load();
    for (int mode : {0, 1})
        for (bool relaxed : {false, true}) {
            const std::string key = keyOf(mode, relaxed);
            auto it = document.FindMember(key.c_str());
            if (it != document.MemberEnd()) records[key] = readRecord(it->value);
        }
}

const ModeStatistics& PlayStatistics::get(int mode, bool relaxed) const {
    // Asking about a kind never played returns this shared blank record and adds nothing to the
    // map.
    static const ModeStatistics none;
    auto it = records.find(keyOf(mode, relaxed));
    return it == records.end() ? none : it->second;
}

void PlayStatistics::recordGame(int mode, bool relaxed, int level, bool won, int score, float seconds) {
    ModeStatistics& r = record(mode, relaxed);
    r.played = SaturatingMath::add(r.played, 1);
    // The streak is updated before the best is compared: at 4 and 4 a win gives 5 and 5, and a
    // loss after it 0 and 5.
    r.streak = won ? SaturatingMath::add(r.streak, 1) : 0;
    r.bestStreak = std::max(r.bestStreak, r.streak);
    // The best score counts lost games too, while the fastest time below is taken from wins only.
    r.bestScore = std::max(r.bestScore, score);
    if (won) {
        r.won = SaturatingMath::add(r.won, 1);
        auto it = r.fastestClear.find(level);
        if (it == r.fastestClear.end() || seconds < it->second) r.fastestClear[level] = seconds;
    }
    save();
}

void PlayStatistics::recordHint(int mode, bool relaxed) {
    ModeStatistics& r = record(mode, relaxed);
    r.hints = SaturatingMath::add(r.hints, 1);
    save();
}

void PlayStatistics::recordShuffle(int mode, bool relaxed) {
    ModeStatistics& r = record(mode, relaxed);
    r.shuffles = SaturatingMath::add(r.shuffles, 1);
    save();
}

void PlayStatistics::save() {
    rapidjson::Document document;
    document.SetObject();
    // Keys are copied into the document's own allocator, so it does not depend on the map's
    // strings.
    for (const auto& [key, record] : records)
        document.AddMember(rapidjson::Value(key.c_str(), document.GetAllocator()),
                           writeRecord(record, document.GetAllocator()), document.GetAllocator());
    store.save(document);
}
