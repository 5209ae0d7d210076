#include "Game/Logic/ScoreTable.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr const char* kNameKey = "name";
constexpr const char* kTablesKey = "tables";
constexpr const char* kTableKeys[ScoreTable::kTables] = {"classicSmall", "classicMedium", "classicLarge", "level"};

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

bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

void ScoreTable::load() {
    const rapidjson::Document document = store.load(tablesFault);
    name.clear();
    for (auto& table : tables) table.clear();
    auto storedName = document.FindMember(kNameKey);
    if (storedName != document.MemberEnd()) name = storedName->value.GetString();
    auto stored = document.FindMember(kTablesKey);
    if (stored == document.MemberEnd()) return;
    for (int t = 0; t < kTables; ++t) {
        auto table = stored->value.FindMember(kTableKeys[t]);
        if (table == stored->value.MemberEnd()) continue;
        for (const auto& e : table->value.GetArray())
            place(t, Entry{e["name"].GetString(), e["level"].GetInt(), static_cast<long>(e["score"].GetInt64()),
                         e["time"].GetInt64()});
    }
}

int ScoreTable::tableOf(int mode, int boardSize) {
    if (mode != 0) return kLevelMode;
    return boardSize == kClassicSmall || boardSize == kClassicLarge ? boardSize : kClassicMedium;
}

const std::vector<ScoreTable::Entry>& ScoreTable::entries(int table) const {
    return tables[std::clamp(table, 0, kTables - 1)];
}

bool ScoreTable::ranksAbove(const Entry& a, const Entry& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.level != b.level) return a.level > b.level;
    return a.time < b.time;
}

int ScoreTable::add(int table, Entry entry) {
    const int rank = place(table, std::move(entry));
    if (rank >= 0) save();
    return rank;
}

int ScoreTable::place(int table, Entry entry) {
    // A result without points is no result to rank.
    if (table < 0 || table >= kTables || entry.score <= 0) return -1;
    entry.name = tidyName(entry.name);
    std::vector<Entry>& list = tables[table];
    // Among equals the one already there stays first.
    auto place = std::upper_bound(list.begin(), list.end(), entry,
                                  [](const Entry& a, const Entry& b) { return ranksAbove(a, b); });
    const int rank = static_cast<int>(place - list.begin());
    if (static_cast<size_t>(rank) >= kKept) return -1;
    list.insert(place, std::move(entry));
    if (list.size() > kKept) list.resize(kKept);
    return rank;
}

void ScoreTable::clear() {
    for (auto& table : tables) table.clear();
    save();
}

void ScoreTable::setPlayerName(const std::string& newName, bool renameEntries) {
    const std::string tidy = tidyName(newName);
    if (tidy.empty()) return;
    if (renameEntries)
        for (auto& table : tables)
            for (Entry& entry : table)
                if (entry.name == name || name.empty()) entry.name = tidy;
    name = tidy;
    save();
}

std::string ScoreTable::tidyName(const std::string& raw) {
    std::string text;
    size_t characters = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (!isContinuationByte(c) && ++characters > kNameLength) break;
        text += c == '\n' || c == '\r' || c == '\t' ? ' ' : raw[i];
    }
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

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
        for (const Entry& e : tables[t]) {
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("name", rapidjson::Value(e.name.c_str(), allocator), allocator);
            JsonFileStore::addMembers(entry, {{"level", e.level}, {"score", static_cast<int64_t>(e.score)}, {"time", e.time}},
                                      allocator);
            list.PushBack(entry, allocator);
        }
        all.AddMember(rapidjson::StringRef(kTableKeys[t]), list, allocator);
    }
    document.AddMember(rapidjson::StringRef(kTablesKey), all, allocator);
    store.save(document);
}
