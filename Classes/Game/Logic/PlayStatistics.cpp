/*
 * Keeps play counts per mode and kind in a JSON file, holding back games whose progress is not
 * stored yet. A game given to endGame sits in ended, moves to waiting and into the file in
 * saveWithProgress, and is folded into records once its progress is saved. The view that get reads
 * is rebuilt from all three after a change. Call load before anything that saves, because save
 * builds the whole document from records and waiting alone.
 */
#include "Game/Logic/PlayStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "Game/Logic/SaturatingMath.h"

namespace {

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
        if (it != value.MemberEnd() && it->value.IsInt() && it->value.GetInt() >= 0) result.*field = it->value.GetInt();
    }
    auto fastest = value.FindMember("fastestClear");
    if (fastest == value.MemberEnd() || !fastest->value.IsObject()) return result;
    for (auto& entry : fastest->value.GetObject()) {
        char* end = nullptr;
        const char* name = entry.name.GetString();
        const long level = std::strtol(name, &end, 10);
        // The whole name must be a number: "12" passes, while "12a" stops at the letter and an
        // empty name leaves end at its start, so both are skipped.
        if (end == name || *end != '\0' || !entry.value.IsNumber()) continue;
        // A long can be wider than an int, so the range is checked before the cast below; a number
        // too big for strtol comes back as the largest long.
        if (level < std::numeric_limits<int>::min() || level > std::numeric_limits<int>::max()) continue;
        const double seconds = entry.value.GetDouble();
        if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongestClear) continue;
        result.fastestClear[static_cast<int>(level)] = static_cast<float>(seconds);
    }
    return result;
}

rapidjson::Value writeRecord(const ModeStatistics& record, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value value(rapidjson::kObjectType);
    for (const auto& [name, field] : kCounts) value.AddMember(rapidjson::StringRef(name), record.*field, allocator);
    rapidjson::Value fastest(rapidjson::kObjectType);
    // The level's text is a temporary, so it is copied into the allocator. The names in kCounts
    // are literals that outlive the document and can be referred to without a copy.
    for (const auto& [level, seconds] : record.fastestClear)
        fastest.AddMember(rapidjson::Value(std::to_string(level).c_str(), allocator),
                          rapidjson::Value(static_cast<double>(seconds)), allocator);
    value.AddMember("fastestClear", fastest, allocator);
    return value;
}

void count(ModeStatistics& r, const EndedGame& game) {
    r.played = SaturatingMath::add(r.played, 1);
    // A loss sets the streak to 0 but leaves bestStreak alone. Because bestStreak is raised after
    // this line, a third win in a row lifts a best of 2 to 3 at once.
    r.streak = game.won ? SaturatingMath::add(r.streak, 1) : 0;
    r.bestStreak = std::max(r.bestStreak, r.streak);
    r.bestScore = std::max(r.bestScore, game.score);
    if (game.won) {
        r.won = SaturatingMath::add(r.won, 1);
        auto it = r.fastestClear.find(game.level);
        // The lookup uses find because operator[] would insert 0 seconds for a level not cleared
        // before, and no time could then beat it.
        if (it == r.fastestClear.end() || game.seconds < it->second) r.fastestClear[game.level] = game.seconds;
    }
}

bool readIntMember(const rapidjson::Value& object, const char* name, int& field) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsInt()) return false;
    field = it->value.GetInt();
    return true;
}

// A waiting game as written by writeWaiting; false when anything of it is missing or wrong.
bool readWaitingGame(const rapidjson::Value& value, EndedGame& game, UserData& progress) {
    if (!value.IsObject()) return false;
    auto won = value.FindMember("won");
    auto relaxed = value.FindMember("relaxed");
    auto seconds = value.FindMember("seconds");
    auto stored = value.FindMember("progress");
    if (won == value.MemberEnd() || !won->value.IsBool() || relaxed == value.MemberEnd() || !relaxed->value.IsBool() ||
        seconds == value.MemberEnd() || !seconds->value.IsNumber() || stored == value.MemberEnd() ||
        !stored->value.IsObject())
        return false;
    game.won = won->value.GetBool();
    game.relaxed = relaxed->value.GetBool();
    const double time = seconds->value.GetDouble();
    if (!std::isfinite(time) || time < 0 || time > kLongestClear) return false;
    game.seconds = static_cast<float>(time);
    if (!readIntMember(value, "mode", game.mode) || !readIntMember(value, "level", game.level) ||
        !readIntMember(value, "score", game.score) || game.score < 0)
        return false;
    return ProgressWaiting::read(stored->value, progress);
}

rapidjson::Value writeWaitingGame(const EndedGame& game, const UserData& progress,
                                  rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value value(rapidjson::kObjectType);
    JsonFileStore::addMembers(value,
                              {{"mode", game.mode},
                               {"relaxed", game.relaxed},
                               {"level", game.level},
                               {"won", game.won},
                               {"score", game.score},
                               {"seconds", static_cast<double>(game.seconds)}},
                              allocator);
    value.AddMember("progress", ProgressWaiting::write(progress, allocator), allocator);
    return value;
}

constexpr const char* kWaitingKey = "waiting";

}  // namespace

// The result is also the record's member name in the file, so changing these words would orphan
// stored records. Mode 0 gives "classic" and any other mode "level": mode 1, relaxed, is
// "levelRelaxed".
std::string PlayStatistics::keyOf(int mode, bool relaxed) {
    return std::string(mode == 0 ? "classic" : "level") + (relaxed ? "Relaxed" : "Timed");
}

void PlayStatistics::load(const StoredProgress& storedProgress) {
    records.clear();
    waiting.clear();
    ended.clear();
    const rapidjson::Document document = store.load();
    for (int mode : {0, 1})
        for (bool relaxed : {false, true}) {
            const std::string key = keyOf(mode, relaxed);
            auto it = document.FindMember(key.c_str());
            if (it != document.MemberEnd()) records[key] = readRecord(it->value);
        }
    auto list = document.FindMember(kWaitingKey);
    // Waiting games are settled only after the records are read, because settling adds to them;
    // the other way round, the assignment in the loop above would overwrite what was just counted.
    if (list != document.MemberEnd()) readWaiting(list->value);
    if (settleWaiting(storedProgress)) save();
    refreshView();
}

void PlayStatistics::readWaiting(const rapidjson::Value& list) {
    if (!list.IsArray()) return;
    for (const rapidjson::Value& entry : list.GetArray()) {
        WaitingGame game;
        // A failed read can leave game partly filled, so it joins the list only on true; the
        // entries after it are still read.
        if (readWaitingGame(entry, game.game, game.progress)) waiting.push_back(game);
    }
}

bool PlayStatistics::settleWaiting(const StoredProgress& storedProgress) {
    if (waiting.empty()) return false;
    std::vector<ProgressWaiting::Mark> marks;
    // The marks are built in the order of waiting, so kept[i] below answers for waiting[i].
    for (const WaitingGame& entry : waiting) marks.push_back({entry.game.mode, entry.game.relaxed, entry.progress});
    const std::vector<bool> kept = ProgressWaiting::keptAtStart(marks, storedProgress);
    for (size_t i = 0; i < waiting.size(); ++i)
        if (kept[i]) count(records[keyOf(waiting[i].game.mode, waiting[i].game.relaxed)], waiting[i].game);
    // Games not kept are dropped too. Returning true makes load save, so that the file no longer
    // lists games already counted, which the next start would count again.
    waiting.clear();
    return true;
}

const ModeStatistics& PlayStatistics::get(int mode, bool relaxed) const {
    // An unknown key gets this shared empty record, so that a reference can be returned in both
    // cases. Otherwise the reference points into view, which refreshView replaces, so fetch it
    // anew after a change.
    static const ModeStatistics none;
    auto it = view.find(keyOf(mode, relaxed));
    return it == view.end() ? none : it->second;
}

void PlayStatistics::recordGame(int mode, bool relaxed, int level, bool won, int score, float seconds) {
    count(records[keyOf(mode, relaxed)], {mode, relaxed, level, won, score, seconds});
    save();
    refreshView();
}

void PlayStatistics::endGame(const EndedGame& game) {
    ended.push_back(game);
    refreshView();
}

void PlayStatistics::saveWithProgress(int mode, bool relaxed, const UserData& progress,
                                      const std::function<bool()>& saveProgress) {
    if (!ended.empty()) {
        for (const EndedGame& game : ended) waiting.push_back({game, progress});
        ended.clear();
        // The mark has to be written before the progress. If the run ends between the two saves,
        // the next load compares the stored progress with the mark and can tell whether the game
        // counts.
        save();
    }
    // On failure the game stays in waiting and in the file. The view needs no refresh, since
    // moving a game from ended to waiting does not change its totals.
    if (!saveProgress()) return;
    keepWaiting(mode, relaxed);
}

// The progress of a mode that was just kept holds every earlier game of that mode.
void PlayStatistics::keepWaiting(int mode, bool relaxed) {
    const size_t before = waiting.size();
    std::vector<WaitingGame> others;
    for (const WaitingGame& entry : waiting) {
        if (entry.game.mode == mode && entry.game.relaxed == relaxed)
            count(records[keyOf(mode, relaxed)], entry.game);
        else
            others.push_back(entry);
    }
    waiting = std::move(others);
    // A shorter list means a game was counted. One save then writes the raised record and the
    // shortened list together, so the file does not hold the game in both. With nothing counted,
    // the file is left alone.
    if (waiting.size() != before) save();
    refreshView();
}

void PlayStatistics::forgetUnsavedGames() {
    if (ended.empty()) return;
    ended.clear();
    refreshView();
}

void PlayStatistics::recordHint(int mode, bool relaxed) {
    ModeStatistics& r = records[keyOf(mode, relaxed)];
    r.hints = SaturatingMath::add(r.hints, 1);
    save();
    refreshView();
}

void PlayStatistics::recordShuffle(int mode, bool relaxed) {
    ModeStatistics& r = records[keyOf(mode, relaxed)];
    r.shuffles = SaturatingMath::add(r.shuffles, 1);
    save();
    refreshView();
}

void PlayStatistics::refreshView() {
    // Starting from a copy keeps unsettled games out of records. They are counted oldest first
    // because streaks depend on order: from a streak of 2, a waiting win and then an ended loss
    // show a streak of 0 and a best of at least 3.
    view = records;
    for (const WaitingGame& entry : waiting) count(view[keyOf(entry.game.mode, entry.game.relaxed)], entry.game);
    for (const EndedGame& game : ended) count(view[keyOf(game.mode, game.relaxed)], game);
}

void PlayStatistics::save() {
    rapidjson::Document document;
    document.SetObject();
    auto& allocator = document.GetAllocator();
    for (const auto& [key, record] : records)
        document.AddMember(rapidjson::Value(key.c_str(), allocator), writeRecord(record, allocator), allocator);
    // Games still in ended are not written, as they have no progress to wait for yet; they are
    // lost if the run stops here.
    if (!waiting.empty()) {
        rapidjson::Value list(rapidjson::kArrayType);
        for (const WaitingGame& entry : waiting)
            list.PushBack(writeWaitingGame(entry.game, entry.progress, allocator), allocator);
        document.AddMember(rapidjson::StringRef(kWaitingKey), list, allocator);
    }
    store.save(document);
}
