/*
 * Ranks results in tables of limited length and holds back those whose progress is not stored yet.
 * `tables` has the kept results, `waiting` the held ones in the order they came, and `view` is
 * what entries() shows: the tables with the waiting results worked in. A change goes to `tables`
 * or `waiting`, then save() writes both and refreshView() rebuilds `view`, which is not written
 * itself. load() or settleWaiting() has to run before the first change, since save() replaces the
 * whole document.
 */
#include "Game/Logic/ScoreTable.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr const char* kNameKey = "name";
constexpr const char* kTablesKey = "tables";
// The position is the table's number: 0 is "classicSmall" and 3 is "level", as in the header's
// constants. Another order would load stored results into the wrong tables.
constexpr const char* kTableKeys[ScoreTable::kTables] = {"classicSmall", "classicMedium", "classicLarge", "level"};
constexpr const char* kWaitingKey = "waiting";
constexpr const char* kReplacesKey = "replaces";

bool isEntry(const rapidjson::Value& entry) {
    if (!entry.IsObject()) return false;
    auto name = entry.FindMember("name");
    auto level = entry.FindMember("level");
    auto score = entry.FindMember("score");
    auto time = entry.FindMember("time");
    return name != entry.MemberEnd() && name->value.IsString() && level != entry.MemberEnd() &&
           level->value.IsInt() && score != entry.MemberEnd() && score->value.IsInt64() &&
           time != entry.MemberEnd() && time->value.IsInt64();
}

// A missing name, table or set of tables is no fault and reads as empty, but one bad entry
// condemns the document. The waiting list is not judged here, so damage in it does not cost the
// kept results.
const char* tablesFault(const rapidjson::Value& object) {
    auto name = object.FindMember(kNameKey);
    if (name != object.MemberEnd() && !name->value.IsString()) return "\"name\" is not a text";
    auto tables = object.FindMember(kTablesKey);
    if (tables == object.MemberEnd()) return nullptr;
    if (!tables->value.IsObject()) return "\"tables\" is not an object";
    for (const char* key : kTableKeys) {
        auto table = tables->value.FindMember(key);
        if (table == tables->value.MemberEnd()) continue;
        if (!table->value.IsArray()) return "a table is not a list";
        for (const auto& entry : table->value.GetArray())
            if (!isEntry(entry)) return "an entry lacks its name, level, score or date";
    }
    return nullptr;
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. For 0xC3 0xA9, one
// character, the first byte masks to 0xC0 and the second to 0x80, so only the second is a
// continuation.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The table number is checked for range because refreshView() uses it as an index without a test.
// For the progress only its presence is checked here; ProgressWaiting::read() judges the content.
bool isWaitingEntry(const rapidjson::Value& entry) {
    if (!isEntry(entry)) return false;
    auto table = entry.FindMember("table");
    auto mode = entry.FindMember("mode");
    auto progress = entry.FindMember("progress");
    return table != entry.MemberEnd() && table->value.IsInt() && table->value.GetInt() >= 0 &&
           table->value.GetInt() < ScoreTable::kTables && mode != entry.MemberEnd() && mode->value.IsInt() &&
           progress != entry.MemberEnd();
}

// The values follow the order of Entry's members, and the getters need an entry that isEntry() has
// accepted.
ScoreTable::Entry entryOf(const rapidjson::Value& e) {
    return {e["name"].GetString(), e["level"].GetInt(), static_cast<long>(e["score"].GetInt64()), e["time"].GetInt64()};
}

rapidjson::Value writeEntry(const ScoreTable::Entry& e, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value entry(rapidjson::kObjectType);
    // The name is copied into the document's allocator, so the JSON value does not depend on how
    // long the Entry lives.
    entry.AddMember("name", rapidjson::Value(e.name.c_str(), allocator), allocator);
    JsonFileStore::addMembers(entry, {{"level", e.level}, {"score", static_cast<int64_t>(e.score)}, {"time", e.time}},
                              allocator);
    return entry;
}
}  // namespace

void ScoreTable::load() {
    const rapidjson::Document document = store.load(tablesFault);
    // Emptied first, so that loading a second time does not enter the results twice.
    name.clear();
    for (auto& table : tables) table.clear();
    waiting.clear();
    auto storedName = document.FindMember(kNameKey);
    if (storedName != document.MemberEnd()) name = storedName->value.GetString();
    auto stored = document.FindMember(kTablesKey);
    for (int t = 0; t < kTables && stored != document.MemberEnd(); ++t) {
        auto table = stored->value.FindMember(kTableKeys[t]);
        if (table == stored->value.MemberEnd()) continue;
        // Going through place() sorts the entries again, tidies their names and applies the limit,
        // so the file's order and length need not be right: of twelve valid entries the ten best
        // remain.
        for (const auto& e : table->value.GetArray()) place(t, entryOf(e));
    }
    auto list = document.FindMember(kWaitingKey);
    if (list != document.MemberEnd()) readWaiting(list->value);
    refreshView();
}

// A waiting result that is damaged is left out: it has never been kept.
void ScoreTable::readWaiting(const rapidjson::Value& list) {
    if (!list.IsArray()) return;
    for (const auto& e : list.GetArray()) {
        WaitingEntry entry;
        if (!isWaitingEntry(e) || !ProgressWaiting::read(e["progress"], entry.progress)) continue;
        entry.table = e["table"].GetInt();
        entry.mode = e["mode"].GetInt();
        entry.entry = entryOf(e);
        auto replaced = e.FindMember(kReplacesKey);
        if (replaced != e.MemberEnd()) {
            // With a damaged "replaces" the whole result is dropped. Taken without it, the result
            // would stand beside the earlier one instead of in its place.
            if (!isEntry(replaced->value)) continue;
            entry.replaces = true;
            entry.replaced = entryOf(replaced->value);
        }
        waiting.push_back(entry);
    }
}

void ScoreTable::settleWaiting(const ProgressWaiting::StoredProgress& storedProgress) {
    load();
    if (waiting.empty()) return;
    std::vector<ProgressWaiting::Mark> marks;
    // One mark for each waiting result in the same order, so that kept[i] below speaks of
    // waiting[i].
    for (const WaitingEntry& entry : waiting) marks.push_back({entry.mode, false, entry.progress});
    const std::vector<bool> kept = ProgressWaiting::keptAtStart(marks, storedProgress);
    for (size_t i = 0; i < waiting.size(); ++i)
        if (kept[i]) keep(waiting[i]);
    // Kept results are in their tables by now and the others are dropped, so the list is emptied
    // and the outcome written at once.
    waiting.clear();
    save();
    refreshView();
}

// The classic sizes double as table numbers. An unknown size falls back to the medium table: mode
// 0 with size 7 gives 1, while mode 2 gives 3 whatever the size.
int ScoreTable::tableOf(int mode, int boardSize) {
    if (mode != 0) return kLevelMode;
    return boardSize == kClassicSmall || boardSize == kClassicLarge ? boardSize : kClassicMedium;
}

// An out-of-range number is drawn to the nearest table, so -1 shows table 0 and 9 shows table 3.
// The reference is to `view`, whose contents change with the next refreshView().
const std::vector<ScoreTable::Entry>& ScoreTable::entries(int table) const {
    return view[std::clamp(table, 0, kTables - 1)];
}

// Two results equal in all three values rank above each other in neither direction, the strict
// order that upper_bound in placeIn() needs.
bool ScoreTable::ranksAbove(const Entry& a, const Entry& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.level != b.level) return a.level > b.level;
    return a.time < b.time;
}

int ScoreTable::add(int table, Entry entry) {
    const int rank = place(table, std::move(entry));
    if (rank < 0) return rank;
    save();
    refreshView();
    return rank;
}

int ScoreTable::addWaiting(int table, Entry entry, int mode, const UserData& progress) {
    if (table < 0 || table >= kTables) return -1;
    // The rank is found by a trial on a copy of the shown table; a result that would not be shown
    // is not stored as waiting either.
    std::vector<Entry> shown = view[table];
    // Tidied before it is stored, so that the waiting entry equals the one shown. A later
    // replacement finds it by comparing all its fields, the name included.
    entry.name = tidyName(entry.name);
    const int rank = placeIn(shown, entry);
    if (rank < 0) return rank;
    waiting.push_back({table, std::move(entry), mode, progress, false, {}});
    save();
    refreshView();
    return rank;
}

int ScoreTable::replaceWaiting(int table, const Entry& replaced, Entry entry, int mode, const UserData& progress) {
    if (table < 0 || table >= kTables) return -1;
    std::vector<Entry> shown = view[table];
    // The earlier result leaves the trial list first, so the new one does not compete with it: in
    // a full table its going frees a place. If the new result still stays out, nothing is changed.
    takeOut(shown, replaced);
    entry.name = tidyName(entry.name);
    const int rank = placeIn(shown, entry);
    if (rank < 0) return rank;
    // `replaced` is copied here, before refreshView() rebuilds `view`; a reference into entries()
    // would not survive that.
    waiting.push_back({table, std::move(entry), mode, progress, true, replaced});
    save();
    refreshView();
    return rank;
}

void ScoreTable::keepWaiting(int mode) {
    std::vector<WaitingEntry> others;
    for (WaitingEntry& entry : waiting) {
        if (entry.mode == mode)
            keep(std::move(entry));
        else
            others.push_back(std::move(entry));
    }
    if (others.size() == waiting.size()) return;
    waiting = std::move(others);
    save();
    refreshView();
}

// Waiting results are applied in the order they came, because a later one may replace an earlier
// one. If 300 waits and 500 replaces it, 300 is placed, then taken out, and only 500 is shown.
void ScoreTable::refreshView() {
    for (int t = 0; t < kTables; ++t) view[t] = tables[t];
    for (const WaitingEntry& entry : waiting) {
        if (entry.replaces) takeOut(view[entry.table], entry.replaced);
        placeIn(view[entry.table], entry.entry);
    }
}

// Changes `tables` alone; the caller takes the result off `waiting`, saves and refreshes the view.
void ScoreTable::keep(WaitingEntry entry) {
    if (entry.table < 0 || entry.table >= kTables) return;
    if (entry.replaces) takeOut(tables[entry.table], entry.replaced);
    placeIn(tables[entry.table], std::move(entry.entry));
}

// Removes the first entry equal in every field. Nothing happens when there is none, as when the
// earlier result has already dropped out of the table.
void ScoreTable::takeOut(std::vector<Entry>& list, const Entry& entry) {
    auto found = std::find(list.begin(), list.end(), entry);
    if (found != list.end()) list.erase(found);
}

int ScoreTable::place(int table, Entry entry) {
    if (table < 0 || table >= kTables) return -1;
    return placeIn(tables[table], std::move(entry));
}

int ScoreTable::placeIn(std::vector<Entry>& list, Entry entry) {
    // A result without points is no result to rank.
    if (entry.score <= 0) return -1;
    entry.name = tidyName(entry.name);
    // Among equals the one already there stays first.
    auto place = std::upper_bound(list.begin(), list.end(), entry,
                                  [](const Entry& a, const Entry& b) { return ranksAbove(a, b); });
    const int rank = static_cast<int>(place - list.begin());
    // Ranks run from 0 to 9. In a full table a result below all others gets position 10 and stays
    // out; 600 among 900, 700 and 500 gets rank 2.
    if (static_cast<size_t>(rank) >= kKept) return -1;
    // The insertion invalidates `place`, which is why the rank was worked out before it.
    list.insert(place, std::move(entry));
    if (list.size() > kKept) list.resize(kKept);
    return rank;
}

// The player's name is left as it is and written again with the empty tables.
void ScoreTable::clear() {
    for (auto& table : tables) table.clear();
    waiting.clear();
    save();
    refreshView();
}

void ScoreTable::setPlayerName(const std::string& newName, bool renameEntries) {
    const std::string tidy = tidyName(newName);
    // A name of nothing but spaces is ignored and the old one stays.
    if (tidy.empty()) return;
    // While no name has been set, renaming takes in every entry, whatever name it bears.
    const auto rename = [&](Entry& entry) {
        if (renameEntries && (entry.name == name || name.empty())) entry.name = tidy;
    };
    for (auto& table : tables)
        for (Entry& entry : table) rename(entry);
    for (WaitingEntry& entry : waiting) {
        rename(entry.entry);
        // The replaced entry is renamed too, or it would no longer equal its counterpart in the
        // table and takeOut() would miss it.
        rename(entry.replaced);
    }
    // Set after the loops, because `rename` compares the entries with the old name.
    name = tidy;
    save();
    refreshView();
}

std::string ScoreTable::tidyName(const std::string& raw) {
    std::string text;
    size_t characters = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        // Only a character's first byte is counted, and the cut falls on the first byte of the
        // 25th, so no character is split.
        if (!isContinuationByte(c) && ++characters > kNameLength) break;
        text += c == '\n' || c == '\r' || c == '\t' ? ' ' : raw[i];
    }
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // For two spaces, "Ann" and a tab, the first letter is at 2 and the last at 4, which gives a
    // length of 4 - 2 + 1 = 3.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The variables are tried in this order, passing over those unset or empty; "Player" is used when
// none has a value.
std::string ScoreTable::accountName() {
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return tidyName(value);
    }
    return "Player";
}

void ScoreTable::save() {
    rapidjson::Document document;
    document.SetObject();
    auto& allocator = document.GetAllocator();
    document.AddMember(rapidjson::StringRef(kNameKey), rapidjson::Value(name.c_str(), allocator), allocator);
    rapidjson::Value all(rapidjson::kObjectType);
    for (int t = 0; t < kTables; ++t) {
        rapidjson::Value list(rapidjson::kArrayType);
        for (const Entry& e : tables[t]) list.PushBack(writeEntry(e, allocator), allocator);
        all.AddMember(rapidjson::StringRef(kTableKeys[t]), list, allocator);
    }
    document.AddMember(rapidjson::StringRef(kTablesKey), all, allocator);
    // The list is written in its order, which settling and the view depend on, and left out when
    // nothing waits.
    if (!waiting.empty()) {
        rapidjson::Value list(rapidjson::kArrayType);
        for (const WaitingEntry& w : waiting) {
            rapidjson::Value entry = writeEntry(w.entry, allocator);
            JsonFileStore::addMembers(entry, {{"table", w.table}, {"mode", w.mode}}, allocator);
            // The key's presence is the flag itself: readWaiting() sets `replaces` when it finds
            // it.
            if (w.replaces)
                entry.AddMember(rapidjson::StringRef(kReplacesKey), writeEntry(w.replaced, allocator), allocator);
            entry.AddMember("progress", ProgressWaiting::write(w.progress, allocator), allocator);
            list.PushBack(entry, allocator);
        }
        document.AddMember(rapidjson::StringRef(kWaitingKey), list, allocator);
    }
    store.save(document);
}
