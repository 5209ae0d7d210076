/*
 * Turns a half-played game into a JSON document and back. On loading, recordFault() judges the
 * document's shape, the readers then take the values without further tests, and loadFor() also
 * asks a ResumeCheck whether the game fits the one being started. The `empty` flag remembers that
 * the file holds nothing to resume; loading, saving, clearing and setting aside all update it, and
 * clear() relies on it to avoid needless writes.
 */
#include "Game/Logic/ResumeStore.h"

#include <cmath>

#include "Utils/Log.h"

namespace {
// Bounds the cell count as well: two sides of 200 give at most 40000 cells.
constexpr int kMaxSide = 200;

bool isInt(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsInt();
}

// GetDouble also converts whole numbers, so 90 and 90.0 are both accepted; infinities and NaN are
// refused because they cannot serve as a time.
bool isNumber(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsNumber() && std::isfinite(it->value.GetDouble());
}

// Returns the first fault as a text, or nullptr. Each member's presence and kind are tested before
// its value is used, because rapidjson's getters and operator[] require a member that exists and
// has the right type.
const char* snapshotFault(const rapidjson::Value& object, const char* name, size_t cells) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsObject()) return "a board is missing";
    const rapidjson::Value& snapshot = it->value;
    for (const char* field : {"score", "scoreOneGame", "hint", "refresh"})
        if (!isInt(snapshot, field)) return "a count is missing or not a whole number";
    if (!isNumber(snapshot, "gameTime") || snapshot["gameTime"].GetDouble() < 0) return "the time left is wrong";
    auto board = snapshot.FindMember("board");
    if (board == snapshot.MemberEnd() || !board->value.IsArray() || board->value.Size() != cells)
        return "a board does not have its size";
    for (const auto& cell : board->value.GetArray())
        if (!cell.IsInt()) return "a cell is not a whole number";
    return nullptr;
}

// An empty object is the file of a run that had nothing to resume.
const char* recordFault(const rapidjson::Value& object) {
    if (object.ObjectEmpty()) return nullptr;
    for (const char* field : {"mode", "level", "rows", "cols"})
        if (!isInt(object, field)) return "the game's mode, level or size is missing";
    auto relaxed = object.FindMember("relaxed");
    if (relaxed == object.MemberEnd() || !relaxed->value.IsBool()) return "\"relaxed\" is not true or false";
    if (!isNumber(object, "playedSeconds")) return "\"playedSeconds\" is not a number";
    const int rows = object["rows"].GetInt();
    const int cols = object["cols"].GetInt();
    // The range is tested before the multiplication, since a negative side would become a huge
    // size_t. A board of 9 rows and 12 columns then needs exactly 108 cells in both snapshots.
    if (rows < 5 || cols < 5 || rows > kMaxSide || cols > kMaxSide) return "the board's size is out of range";
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    if (const char* fault = snapshotFault(object, "now", cells)) return fault;
    return snapshotFault(object, "start", cells);
}

// Call this only for a snapshot that snapshotFault() has accepted. The keys must match those of
// writeSnapshot(); "hint" and "refresh" stand for numHint and numRefresh.
BoardSnapshot readSnapshot(const rapidjson::Value& value) {
    BoardSnapshot snapshot;
    for (const auto& cell : value["board"].GetArray()) snapshot.board.push_back(cell.GetInt());
    snapshot.gameTime = static_cast<float>(value["gameTime"].GetDouble());
    snapshot.score = value["score"].GetInt();
    snapshot.scoreOneGame = value["scoreOneGame"].GetInt();
    snapshot.numHint = value["hint"].GetInt();
    snapshot.numRefresh = value["refresh"].GetInt();
    return snapshot;
}

rapidjson::Value writeSnapshot(const BoardSnapshot& snapshot, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value value(rapidjson::kObjectType);
    rapidjson::Value board(rapidjson::kArrayType);
    for (int cell : snapshot.board) board.PushBack(cell, allocator);
    // AddMember moves the array into `value` and leaves `board` null, so the cells have to be
    // pushed before this.
    value.AddMember("board", board, allocator);
    JsonFileStore::addMembers(value,
                              {{"gameTime", static_cast<double>(snapshot.gameTime)},
                               {"score", snapshot.score},
                               {"scoreOneGame", snapshot.scoreOneGame},
                               {"hint", snapshot.numHint},
                               {"refresh", snapshot.numRefresh}},
                              allocator);
    return value;
}
}  // namespace

std::optional<ResumeRecord> ResumeStore::load() {
    const rapidjson::Document document = store.load(recordFault);
    empty = document.ObjectEmpty();
    // The return comes before the reads below, which need the members that recordFault() demands
    // of a document that is not empty.
    if (empty) return std::nullopt;
    ResumeRecord record;
    record.mode = document["mode"].GetInt();
    record.relaxed = document["relaxed"].GetBool();
    record.level = document["level"].GetInt();
    record.rows = document["rows"].GetInt();
    record.cols = document["cols"].GetInt();
    record.playedSeconds = static_cast<float>(document["playedSeconds"].GetDouble());
    // recordFault() does not ask for this member, so a record without it still loads, and the
    // hint's rest stays 0.
    auto rest = document.FindMember("hintRest");
    if (rest != document.MemberEnd() && rest->value.IsInt()) record.hintRest = rest->value.GetInt();
    record.now = readSnapshot(document["now"]);
    record.start = readSnapshot(document["start"]);
    return record;
}

// A record that load() returns is well formed but may belong to a different game. Such a record is
// set aside with the reason, and the caller gets nothing, just as when no game was kept.
std::optional<ResumeRecord> ResumeStore::loadFor(const ResumeCheck& check) {
    std::optional<ResumeRecord> kept = load();
    if (!kept) return kept;
    const char* stale = check.staleness(*kept);
    if (!stale) return kept;
    QLOG("the game left last time is not this one (%s); a new board is dealt", stale);
    setAside(stale);
    return std::nullopt;
}

void ResumeStore::save(const ResumeRecord& record) {
    rapidjson::Document document;
    document.SetObject();
    auto& allocator = document.GetAllocator();
    JsonFileStore::addMembers(document,
                              {{"mode", record.mode},
                               {"relaxed", record.relaxed},
                               {"level", record.level},
                               {"rows", record.rows},
                               {"cols", record.cols},
                               {"playedSeconds", static_cast<double>(record.playedSeconds)},
                               {"hintRest", record.hintRest}},
                              allocator);
    document.AddMember("now", writeSnapshot(record.now, allocator), allocator);
    document.AddMember("start", writeSnapshot(record.start, allocator), allocator);
    // A successful write makes the flag false, as there is now a game to resume. A failed one
    // leaves the flag as it was.
    empty = !store.save(document) && empty;
}

void ResumeStore::clear() {
    // An empty file stays empty: leaving the menu again writes nothing.
    if (empty) return;
    rapidjson::Document document;
    document.SetObject();
    // After a failed write the flag stays false, so the next clear() tries again.
    if (store.save(document)) empty = true;
}

void ResumeStore::setAside(const std::string& why) {
    store.setAside(why);
    // With nothing left to resume here, a following clear() returns without writing.
    empty = true;
}
