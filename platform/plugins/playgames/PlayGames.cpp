/*
 * Keeps one local player's scores, achievements and saved games in a single JSON document and
 * answers requests about them through a listener. A request first passes the sign-in check where
 * it has one, then reaches the document through store(), which reads and checks the file on first
 * use. Changes are made in memory, written out whole by save(), and reported by a callback that
 * deliver() posts. Refusals travel the same way through refuse(). The flags m_loaded and
 * m_readOnly decide whether the file is read again and whether it may be overwritten.
 */
#include "plugins/playgames/PlayGames.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"
#include "engine/io/SaveFailures.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// Checking the store, Keeping the scores small, Construction and sign-in, The stored file,
// Answers and lookups, Leaderboards, Achievements, Saved games

namespace plugins {

// ---- [SECTION] Checking the store ----
namespace {

constexpr int64_t kDay = 24 * 60 * 60;
constexpr int64_t kWeek = 7 * kDay;
constexpr const char* kPlayerId = "local_player";
constexpr const char* kPlayerName = "local";
constexpr const char* kPlayerDisplayName = "Local Player";
constexpr const char* kNotSignedIn = "not signed in";
constexpr const char* kNoSuchAchievement = "no such achievement";

// One row of the fixed achievement table; names outside the table are refused. Only an incremental
// kind accepts steps, and a hidden kind is listed as "hidden" until it is revealed or unlocked.
struct AchievementKind {
    const char* name;
    bool incremental;
    bool hidden;
};

// The game's achievements.
constexpr AchievementKind kAchievements[] = {
    {"craftsman", false, false},
    {"incremental", true, false},
    {"hidden_incremental", true, true},
    {"hidden", false, true},
};

const AchievementKind* kindOf(const std::string& name) {
    for (const AchievementKind& kind : kAchievements)
        if (name == kind.name) return &kind;
    return nullptr;
}

std::string deviceName() {
    // The zeroed buffer and the length one short of it keep a terminating zero even if the system
    // cuts a long host name without ending it. A failed call or an empty name falls back to
    // "desktop".
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !host[0]) return "desktop";
    return host;
}

// Reads a value of the store; the store holds only well-formed values (checked at load).
engine::JsonReader view(const rapidjson::Value& value) { return engine::JsonReader::view(value, PlayGames::kFileName); }

// Larger magnitudes do not survive the round trip through a double, nor the cast to a long.
constexpr double kMaxWholeNumber = 9007199254740992.0;  // 2^53

// Checks a number that is later cast to an integer type: it must lie within both bounds, ends
// included, and have no fraction. For example 12.5 is refused because its floor is 12. An absent
// member counts as the fallback 0, so the range given must contain 0.
void requireWholeNumber(const engine::JsonReader& object, const char* key, double lowest, double highest) {
    const double number = object.getNumber(key, 0.0);
    if (number < lowest || number > highest || std::floor(number) != number)
        object.member(key).expected("a whole number from " + std::to_string(static_cast<int64_t>(lowest)) + " to " +
                                    std::to_string(static_cast<int64_t>(highest)));
}

void requireObject(const engine::JsonReader& value) {
    if (!value.isObject()) value.expected("an object");
}

void checkLeaderboard(const engine::JsonReader& board) {
    requireObject(board);
    const auto scores = board.optionalMember("scores");
    // A board without scores is valid: bestScore() creates such empty boards when it looks up a
    // name it has not met, and a later save writes them out.
    if (!scores) return;
    for (const engine::JsonReader& entry : scores->elements()) {
        requireObject(entry);
        requireWholeNumber(entry, "score", -kMaxWholeNumber, kMaxWholeNumber);
        requireWholeNumber(entry, "time", -kMaxWholeNumber, kMaxWholeNumber);
        entry.getString("tag");
    }
}

void checkAchievement(const engine::JsonReader& state) {
    requireObject(state);
    // The values read here are dropped; the reads are made only for the format errors they raise
    // on a member of the wrong type.
    state.getBool("unlocked", false);
    state.getBool("revealed", false);
    state.getNumber("steps", 0.0);
}

void checkSavedGame(const engine::JsonReader& record) {
    requireObject(record);
    record.getString("data");
    record.getString("device");
    // The bounds are those of int32_t because loadGameData() casts the number to that type, and a
    // double outside its range has no defined result there.
    requireWholeNumber(record, "timestamp", INT32_MIN, INT32_MAX);
}

// Fails with the first fault that the service could not work with.
engine::Result<> checkStore(const rapidjson::Value& root) {
    // The check functions report a fault by throwing, so the first one ends the walk and its text
    // becomes the Failure. Callers of checkStore() therefore need no try block. The three sections
    // are optional, and an empty object passes.
    try {
        const engine::JsonReader store = view(root);
        requireObject(store);
        if (auto boards = store.optionalMember("leaderboards"))
            for (const auto& entry : boards->members()) checkLeaderboard(entry.second);
        if (auto achievements = store.optionalMember("achievements"))
            for (const auto& entry : achievements->members()) checkAchievement(entry.second);
        if (auto games = store.optionalMember("savedGames"))
            for (const auto& entry : games->members()) checkSavedGame(entry.second);
    } catch (const engine::JsonFormatError& error) {
        return engine::Failure{error.what()};
    }
    return {};
}

// ---- [SECTION] Keeping the scores small ----
// Scores are kept a day longer than a week: a calendar week that spans a change of the clocks
// lasts an hour more than seven days.
constexpr int64_t kKeptSeconds = kWeek + kDay;

std::string tagOf(const rapidjson::Value& entry) { return view(entry).getString("tag"); }

// Tells whether no other score with the same tag beats this one; scores without a tag form a group
// of their own. With two equal bests at indexes 0 and 2, index 2 loses to index 0, so exactly one
// of them is kept. New scores are appended, so a lower index means an earlier submission.
bool isBestOfItsTag(const rapidjson::Value& scores, rapidjson::SizeType index) {
    const std::string tag = tagOf(scores[index]);
    const double score = view(scores[index]).getNumber("score", 0.0);
    for (rapidjson::SizeType i = 0; i < scores.Size(); ++i) {
        if (i == index || tagOf(scores[i]) != tag) continue;
        const double other = view(scores[i]).getNumber("score", 0.0);
        // The earliest of equal bests stays.
        if (other > score || (other == score && i < index)) return false;
    }
    return true;
}

// Drops the old scores except each tag's all-time best: the highs and the calendar windows only
// look at the last days, so the file stays small however many games are played.
void dropOutdatedScores(rapidjson::Value& scores, int64_t keptSince) {
    // All decisions are made before anything moves, because isBestOfItsTag() compares an entry
    // with the whole array and moved-from entries are null. The age test comes first, so the scan
    // of the array runs only for entries older than the limit.
    std::vector<bool> keep(scores.Size());
    for (rapidjson::SizeType i = 0; i < scores.Size(); ++i)
        keep[i] = view(scores[i]).getNumber("time", 0.0) >= static_cast<double>(keptSince) || isBestOfItsTag(scores, i);
    // Closes the gaps in place and keeps the order. With keep = {true, false, true}, entry 0
    // stays, entry 2 moves to slot 1, kept ends at 2 and one element is popped off the end.
    rapidjson::SizeType kept = 0;
    for (rapidjson::SizeType i = 0; i < scores.Size(); ++i) {
        if (!keep[i]) continue;
        // The test avoids assigning an element to itself, which a moving assignment need not
        // support.
        if (kept != i) scores[kept] = scores[i];  // rapidjson assignment moves
        ++kept;
    }
    while (scores.Size() > kept) scores.PopBack();
}

std::string writeJson(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    // The size is passed along so that the text is copied by its length, without a search for a
    // terminating zero.
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

// ---- [SECTION] Construction and sign-in ----
PlayGames& PlayGames::getInstance() {
    static PlayGames instance;
    return instance;
}

PlayGames::PlayGames() { m_store.SetObject(); }

// Only signs in. The file is not touched until a request first calls store().
void PlayGames::init() { signIn(false); }

void PlayGames::setClock(std::function<int64_t()> secondsNow) { m_clock = std::move(secondsNow); }

// Drops posted answers and the document in memory but leaves the file alone, so the next store()
// call reads it again. The clock and the listener stay as they were set.
void PlayGames::reset() {
    m_callbacks.clear();
    m_store.SetObject();
    m_loaded = false;
    m_signedIn = false;
}

// Seconds since the epoch, unless setClock() has supplied another source. Score times, time
// windows and saved-game timestamps all come through here, so a replaced clock shifts them
// together.
int64_t PlayGames::now() const {
    if (m_clock) return m_clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void PlayGames::deliver(std::function<void(PlayGamesListener&)> callback) {
    m_callbacks.post([this, callback = std::move(callback)] {
        // The listener is looked up when the posted call runs, not when it is posted, so a
        // listener cleared in between gets nothing. Callbacks must own copies of what they report,
        // because the method that posted them may have returned by then.
        if (m_listener) callback(*m_listener);
    });
}

void PlayGames::signIn(bool showSignInScreen) {
    (void)showSignInScreen;  // The local player never needs the screen.
    // The flag changes at once, while the listener hears of it through the posted call. Requests
    // made right after signIn() are therefore accepted before the status has been reported.
    m_signedIn = true;
    deliver([](PlayGamesListener& listener) { listener.onConnectionStatusChanged(kStatusConnected); });
}

void PlayGames::signOut() {
    m_signedIn = false;
    deliver([](PlayGamesListener& listener) { listener.onConnectionStatusChanged(kStatusDisconnected); });
}

std::string PlayGames::getPlayerId() const { return m_signedIn ? kPlayerId : ""; }

std::string PlayGames::getAccountField(const std::string& field) const {
    if (!m_signedIn) return "";
    if (field == "name") return kPlayerName;
    if (field == "display_name") return kPlayerDisplayName;
    return "";
}

// ---- [SECTION] The stored file ----
std::string PlayGames::filePath() const { return engine::FileUtils::getInstance()->getDataPath() + kFileName; }

// Gives the document, reading the file on the first call after a start, a reset() or a forced
// reload. Whatever goes wrong, the caller gets an object it can work with: an empty one if the
// file is absent, unreadable or damaged.
rapidjson::Document& PlayGames::store() {
    if (m_loaded) return m_store;
    // Set before the read, so a failed read is not tried again on every request. The read-only
    // flag is cleared here too, since it describes the outcome of this one load.
    m_loaded = true;
    m_readOnly = false;
    m_store.SetObject();
    const std::string path = filePath();
    // A run killed while saving left its temporary file; this run owns the store now.
    engine::AtomicFile::removeLeftovers(path);
    std::string text;
    const auto status = engine::FileUtils::getInstance()->readStoredFile(path, text);
    if (status == engine::FileUtils::Status::NotExists) return m_store;
    if (status != engine::FileUtils::Status::OK) {
        // It may still hold the player's scores: leave it as it is.
        m_readOnly = true;
        ENGINE_LOG("%s cannot be read; this run keeps its scores without saving over it", path.c_str());
        return m_store;
    }
    // Parsed into a separate document so that a fault leaves m_store the empty object set above.
    // Swap() exchanges the allocators as well, so references into m_store or to its allocator
    // taken before a load must not be used after it.
    rapidjson::Document loaded;
    engine::Result<> sound = engine::JsonReader::parseDocument(text, loaded);
    if (sound) sound = checkStore(loaded);
    if (sound)
        m_store.Swap(loaded);
    else
        keepAside(path, sound.error());
    return m_store;
}

// Decides whether a damaged file may be replaced. Once it has been moved aside its old path is
// free and save() may write there; if the move fails, the run becomes read-only so that the
// damaged file is not overwritten.
void PlayGames::keepAside(const std::string& path, const std::string& fault) {
    const engine::Result<std::string> aside = engine::AtomicFile::moveAside(path);
    if (aside) {
        ENGINE_LOG("%s is damaged (%s); moved it to %s and started afresh", path.c_str(), fault.c_str(),
                   aside->c_str());
        return;
    }
    m_readOnly = true;
    ENGINE_LOG("%s is damaged (%s) and cannot be moved aside (%s); this run will not save over it", path.c_str(),
               fault.c_str(), aside.error().c_str());
}

void PlayGames::save() {
    // In a read-only run the change stays in memory, and later requests see it until the document
    // is reset or loaded again.
    if (m_readOnly) return;
    const std::string path = filePath();
    const engine::Result<> written = engine::AtomicFile::write(path, writeJson(m_store));
    if (written) return;
    // Taken before the log call, which may itself change errno.
    const int why = errno;
    ENGINE_LOG("cannot write %s: %s", path.c_str(), written.error().c_str());
    engine::SaveFailures::report(path, why);
}

// ---- [SECTION] Answers and lookups ----
void PlayGames::refuse(const Refusal& answer, int code, const std::string& text) {
    deliver([answer, code, text](PlayGamesListener& listener) { answer(listener, code, text); });
}

// Guard for the start of a request: when it returns true the refusal has already been posted and
// the caller must simply return, or the listener would get two answers.
bool PlayGames::refusedWhenSignedOut(const Refusal& answer) {
    if (m_signedIn) return false;
    refuse(answer, kErrorNotSignedIn, kNotSignedIn);
    return true;
}

// Finds the member or creates it as an empty object, and replaces a value of another type, so
// callers can chain it without checks. The change is in memory only until the next save(). Adding
// a member may move its siblings, so do not hold a reference to one member across a call that may
// add another to the same parent.
rapidjson::Value& PlayGames::objectMember(rapidjson::Value& parent, const char* key) {
    auto& allocator = m_store.GetAllocator();
    auto it = parent.FindMember(key);
    if (it == parent.MemberEnd()) {
        parent.AddMember(rapidjson::Value(key, allocator), rapidjson::Value(rapidjson::kObjectType), allocator);
        // Looked up again because AddMember() may have moved the member array and left the old
        // iterator invalid.
        it = parent.FindMember(key);
    } else if (!it->value.IsObject()) {
        it->value.SetObject();
    }
    return it->value;
}

// Null for a name outside the table, so unknown names never enter the store. A known name that has
// no state yet gets an empty object, which reads as locked, not revealed and zero steps.
rapidjson::Value* PlayGames::achievement(const std::string& name) {
    if (!kindOf(name)) return nullptr;
    return &objectMember(objectMember(store(), "achievements"), name.c_str());
}

// Highest score with a time of since or later, whatever its tag. The result is 0 when nothing
// matches, which could also be a real score, so callers must look at found. INT64_MIN as since
// lets every entry through.
long PlayGames::bestScore(const std::string& leaderboard, int64_t since, bool& found) {
    found = false;
    long best = 0;
    rapidjson::Value& board = objectMember(objectMember(store(), "leaderboards"), leaderboard.c_str());
    auto scores = board.FindMember("scores");
    if (scores == board.MemberEnd() || !scores->value.IsArray()) return 0;
    for (const rapidjson::Value& entry : scores->value.GetArray()) {
        if (!entry.IsObject() || view(entry).getNumber("time", 0.0) < static_cast<double>(since)) continue;
        const long score = static_cast<long>(view(entry).getNumber("score", 0.0));
        // The first match is taken without comparing, otherwise a board holding only negative
        // scores would report 0.
        if (!found || score > best) best = score;
        found = true;
    }
    return best;
}

// ---- [SECTION] Leaderboards ----
void PlayGames::showLeaderboard(const std::string& leaderboard) {
    bool found = false;
    const long best = bestScore(leaderboard, INT64_MIN, found);
    if (found)
        ENGINE_LOG("leaderboard %s: best score of %s is %ld", leaderboard.c_str(), kPlayerDisplayName, best);
    else
        ENGINE_LOG("leaderboard %s: no score yet", leaderboard.c_str());
}

void PlayGames::showAllLeaderboards() {
    rapidjson::Value& boards = objectMember(store(), "leaderboards");
    // The names are copied first because showLeaderboard() goes through objectMember(), which may
    // add to this same object and invalidate an iterator over it.
    std::vector<std::string> names;
    for (auto it = boards.MemberBegin(); it != boards.MemberEnd(); ++it) names.emplace_back(it->name.GetString());
    for (const std::string& name : names) showLeaderboard(name);
}

void PlayGames::showAchievements() {
    for (const AchievementKind& kind : kAchievements) {
        const engine::JsonReader state = view(*achievement(kind.name));
        ENGINE_LOG("achievement %s: %s, steps %.1f", kind.name,
                   state.getBool("unlocked", false) ? "unlocked" : "locked", state.getNumber("steps", 0.0));
    }
}

// Every score is kept with its time, so the daily, weekly and all-time highs come from the file.
void PlayGames::submitScore(const std::string& leaderboard, long score, const std::string& tag) {
    if (!m_signedIn) {
        ENGINE_LOG("score %ld for %s not submitted: %s", score, leaderboard.c_str(), kNotSignedIn);
        return;
    }
    const int64_t time = now();
    bool any = false;
    // The highs must be worked out before the new score is stored, or it would be compared with
    // itself. Each call sets any afresh, and the left side of || runs first, so !any speaks of the
    // same window. With 300 from ten days ago and 100 from two days ago, 200 is a weekly and a
    // daily high but no all-time high. Equalling a best is not a high.
    const bool allTimeHigh = score > bestScore(leaderboard, INT64_MIN, any) || !any;
    const bool weeklyHigh = score > bestScore(leaderboard, time - kWeek, any) || !any;
    const bool dailyHigh = score > bestScore(leaderboard, time - kDay, any) || !any;

    // Fetched after bestScore() has made sure the store is loaded, since loading can exchange the
    // document's allocator.
    auto& allocator = m_store.GetAllocator();
    rapidjson::Value& board = objectMember(objectMember(store(), "leaderboards"), leaderboard.c_str());
    auto scores = board.FindMember("scores");
    if (scores == board.MemberEnd()) {
        board.AddMember("scores", rapidjson::Value(rapidjson::kArrayType), allocator);
        scores = board.FindMember("scores");
    } else if (!scores->value.IsArray()) {
        scores->value.SetArray();
    }
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("score", static_cast<int64_t>(score), allocator);
    entry.AddMember("time", time, allocator);
    if (!tag.empty()) entry.AddMember("tag", rapidjson::Value(tag.c_str(), allocator), allocator);
    scores->value.PushBack(entry, allocator);
    // Run after the new entry is in, so an old best that it beats can go at once. The limit of
    // eight days lies beyond the seven-day window, and the best of each tag survives, so the
    // overall best survives as well.
    dropOutdatedScores(scores->value, time - kKeptSeconds);
    save();
    deliver([leaderboard, score, allTimeHigh, weeklyHigh, dailyHigh](PlayGamesListener& listener) {
        listener.onScoreSubmitted(leaderboard, score, allTimeHigh, weeklyHigh, dailyHigh);
    });
}

// Copies the kept scores in the order they were submitted. Unlike bestScore(), it looks the board
// up without creating it, so an unknown name gives an empty list and leaves no entry behind.
std::vector<LocalScore> PlayGames::localScores(const std::string& leaderboard) {
    std::vector<LocalScore> result;
    const rapidjson::Value& boards = objectMember(store(), "leaderboards");
    auto board = boards.FindMember(leaderboard.c_str());
    if (board == boards.MemberEnd()) return result;
    auto scores = board->value.FindMember("scores");
    if (scores == board->value.MemberEnd() || !scores->value.IsArray()) return result;
    for (const rapidjson::Value& entry : scores->value.GetArray())
        result.push_back({static_cast<long>(view(entry).getNumber("score", 0.0)),
                          static_cast<int64_t>(view(entry).getNumber("time", 0.0)), tagOf(entry)});
    return result;
}

void PlayGames::getMyScore(const std::string& leaderboard, int timeSpan, int collection) {
    const Refusal answer = [=](PlayGamesListener& listener, int code, const std::string& text) {
        listener.onMyScoreError(leaderboard, timeSpan, collection, code, text);
    };
    if (refusedWhenSignedOut(answer)) return;
    bool found = false;
    const long best = bestScore(leaderboard, since(timeSpan), found);
    // An empty time span is answered as an error here, while getPlayerCenteredScores() answers it
    // with an empty array.
    if (!found) return refuse(answer, kErrorNoData, "no score in this time span");
    deliver([=](PlayGamesListener& listener) { listener.onMyScore(leaderboard, timeSpan, collection, best); });
}

// Start of a rolling window that ends now, not of a calendar day or week. At time 1000000 the
// daily span starts at 913600, and a score from that very second still counts. Values other than
// kDaily and kWeekly mean all time.
int64_t PlayGames::since(int timeSpan) const {
    if (timeSpan == kDaily) return now() - kDay;
    if (timeSpan == kWeekly) return now() - kWeek;
    return INT64_MIN;
}

void PlayGames::getPlayerCenteredScores(const std::string& leaderboard, int timeSpan, int collection, int count) {
    if (refusedWhenSignedOut([=](PlayGamesListener& listener, int code, const std::string& text) {
            listener.onPlayerCenteredScoresError(leaderboard, timeSpan, collection, code, text);
        }))
        return;
    bool found = false;
    const long best = bestScore(leaderboard, since(timeSpan), found);
    rapidjson::Document entries(rapidjson::kArrayType);
    // There is one local player, so the list has at most one entry and its rank is 1. A larger
    // count adds nothing; zero or less gives an empty array.
    if (found && count > 0) {
        auto& allocator = entries.GetAllocator();
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("rank", 1, allocator);
        // StringRef() stores only the pointer, which is enough because these constants outlive the
        // document.
        entry.AddMember("playerId", rapidjson::StringRef(kPlayerId), allocator);
        entry.AddMember("displayName", rapidjson::StringRef(kPlayerDisplayName), allocator);
        entry.AddMember("score", static_cast<int64_t>(best), allocator);
        entries.PushBack(entry, allocator);
    }
    const std::string json = writeJson(entries);
    deliver(
        [=](PlayGamesListener& listener) { listener.onPlayerCenteredScores(leaderboard, timeSpan, collection, json); });
}

// ---- [SECTION] Achievements ----
void PlayGames::unlockAchievement(const std::string& name) {
    const Refusal answer = [name](PlayGamesListener& listener, int code, const std::string& text) {
        listener.onAchievementUnlockError(name, code, text);
    };
    if (refusedWhenSignedOut(answer)) return;
    rapidjson::Value* state = achievement(name);
    if (!state) return refuse(answer, kErrorUnknown, kNoSuchAchievement);
    // Unlocking again is answered as a success with newly false, and the file is not rewritten.
    const bool newly = !view(*state).getBool("unlocked", false);
    if (newly) {
        // AddMember() appends without looking for an existing key. Without the removal the object
        // would hold "unlocked" twice and lookups would find the old value.
        state->RemoveMember("unlocked");
        state->AddMember("unlocked", true, m_store.GetAllocator());
        save();
    }
    deliver([=](PlayGamesListener& listener) { listener.onAchievementUnlocked(name, newly); });
}

void PlayGames::incrementAchievement(const std::string& name, double steps) { changeSteps(name, steps, true, true); }

void PlayGames::incrementAchievement(const std::string& name, int steps) { changeSteps(name, steps, true, false); }

void PlayGames::setAchievementSteps(const std::string& name, double steps) { changeSteps(name, steps, false, true); }

void PlayGames::setAchievementSteps(const std::string& name, int steps) { changeSteps(name, steps, false, false); }

// Shared body of the four step methods. The flag add chooses between raising the stored count and
// replacing it; fractional records which overload was called, so that the answer goes to the
// listener method of the same number type. An int fits a double exactly, so the cast back in an
// error answer returns the caller's value.
void PlayGames::changeSteps(const std::string& name, double steps, bool add, bool fractional) {
    const Refusal answer = [=](PlayGamesListener& listener, int code, const std::string& text) {
        if (add && fractional)
            listener.onIncrementalAchievementStepError(name, steps, code, text);
        else if (add)
            listener.onIncrementalAchievementStepError(name, static_cast<int>(steps), code, text);
        else if (fractional)
            listener.onSetStepsError(name, steps, code, text);
        else
            listener.onSetStepsError(name, static_cast<int>(steps), code, text);
    };
    if (refusedWhenSignedOut(answer)) return;
    const AchievementKind* kind = kindOf(name);
    if (!kind) return refuse(answer, kErrorUnknown, kNoSuchAchievement);
    // Tested before achievement() is called, so a refused name adds no entry. The table lookup
    // above also means that the pointer dereferenced next is not null.
    if (!kind->incremental) return refuse(answer, kErrorNotIncremental, "not an incremental achievement");
    rapidjson::Value& state = *achievement(name);
    auto& allocator = m_store.GetAllocator();
    const bool wasUnlocked = view(state).getBool("unlocked", false);
    double total = add ? view(state).getNumber("steps", 0.0) + steps : steps;
    // Keeps the count between 0 and the full total: 4 stored steps and a change of -6 give 0, not
    // -2. The unlocked flag is never taken back when the count falls.
    total = std::max(0.0, std::min(total, kIncrementalTotalSteps));
    state.RemoveMember("steps");
    state.AddMember("steps", total, allocator);
    // True only for the change that first reaches the total, so repeated calls at the limit do not
    // report the unlocking again.
    const bool unlockedNow = !wasUnlocked && total >= kIncrementalTotalSteps;
    if (unlockedNow) {
        state.RemoveMember("unlocked");
        state.AddMember("unlocked", true, allocator);
    }
    save();
    // The int variants report the total with its fraction cut off, so 3.5 is heard as 3 while the
    // store keeps 3.5. The unlocking is reported after the step change that caused it.
    deliver([=](PlayGamesListener& listener) {
        if (add && fractional)
            listener.onIncrementalAchievementStep(name, total);
        else if (add)
            listener.onIncrementalAchievementStep(name, static_cast<int>(total));
        else if (fractional)
            listener.onSetSteps(name, total);
        else
            listener.onSetSteps(name, static_cast<int>(total));
        if (unlockedNow) listener.onIncrementalAchievementUnlocked(name);
    });
}

void PlayGames::revealAchievement(const std::string& name) {
    const Refusal answer = [name](PlayGamesListener& listener, int code, const std::string& text) {
        listener.onRevealError(name, code, text);
    };
    if (refusedWhenSignedOut(answer)) return;
    rapidjson::Value* state = achievement(name);
    if (!state) return refuse(answer, kErrorUnknown, kNoSuchAchievement);
    // Revealing twice is harmless: the second call skips the write but still answers with
    // onReveal().
    if (!view(*state).getBool("revealed", false)) {
        state->RemoveMember("revealed");
        state->AddMember("revealed", true, m_store.GetAllocator());
        save();
    }
    deliver([=](PlayGamesListener& listener) { listener.onReveal(name); });
}

void PlayGames::loadAchievements(bool forceReload) {
    // Clearing the flag makes the first achievement() call below read the file again, which
    // replaces the whole document, scores and saved games included.
    if (forceReload) m_loaded = false;
    rapidjson::Document list(rapidjson::kArrayType);
    auto& allocator = list.GetAllocator();
    for (const AchievementKind& kind : kAchievements) {
        // The reference is used only within this pass, because the next achievement() call may add
        // a sibling and move this one.
        const rapidjson::Value& state = *achievement(kind.name);
        const bool unlocked = view(state).getBool("unlocked", false);
        // Unlocking makes a hidden achievement visible even if it was never revealed. In the state
        // below, "unlocked" takes precedence over "revealed".
        const bool visible = !kind.hidden || view(state).getBool("revealed", false) || unlocked;
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("name", rapidjson::StringRef(kind.name), allocator);
        entry.AddMember("type", rapidjson::StringRef(kind.incremental ? "incremental" : "standard"), allocator);
        entry.AddMember("state",
                        rapidjson::StringRef(unlocked  ? "unlocked"
                                             : visible ? "revealed"
                                                       : "hidden"),
                        allocator);
        if (kind.incremental) {
            entry.AddMember("steps", view(state).getNumber("steps", 0.0), allocator);
            entry.AddMember("totalSteps", kIncrementalTotalSteps, allocator);
        }
        list.PushBack(entry, allocator);
    }
    const std::string json = writeJson(list);
    deliver([=](PlayGamesListener& listener) { listener.onAchievementsLoaded(forceReload, json); });
}

// ---- [SECTION] Saved games ----
void PlayGames::saveGameData(const std::string& name, const std::string& data) {
    if (refusedWhenSignedOut([=](PlayGamesListener& listener, int, const std::string& text) {
            listener.onSaveGameData(false, text);
            listener.onGameData("save", name, data, text);
        }))
        return;
    auto& allocator = m_store.GetAllocator();
    rapidjson::Value& record = objectMember(objectMember(store(), "savedGames"), name.c_str());
    // Saving under an existing name replaces the record as a whole; emptying it first keeps the
    // fields added below from appearing twice.
    record.SetObject();
    // Copied with its explicit length, so a zero byte inside the data does not cut it short.
    record.AddMember("data", rapidjson::Value(data.data(), static_cast<rapidjson::SizeType>(data.size()), allocator),
                     allocator);
    record.AddMember("device", rapidjson::Value(deviceName().c_str(), allocator), allocator);
    record.AddMember("timestamp", static_cast<int32_t>(now()), allocator);
    save();
    deliver([=](PlayGamesListener& listener) {
        listener.onSaveGameData(true, "");
        listener.onGameData("save", name, data, "");
    });
}

void PlayGames::loadGameData(const std::string& name) {
    const Refusal answer = [name](PlayGamesListener& listener, int, const std::string& text) {
        listener.onLoadGameData(nullptr, text);
        listener.onGameData("load", name, "", text);
    };
    if (refusedWhenSignedOut(answer)) return;
    rapidjson::Value& games = objectMember(store(), "savedGames");
    auto it = games.FindMember(name.c_str());
    if (it == games.MemberEnd()) return refuse(answer, kErrorNoData, "no saved game named " + name);
    // A copy of the stored values, so the answer does not depend on the store staying unchanged
    // until it is delivered.
    const GameDataRecord record = {name, view(it->value).getString("data"), view(it->value).getString("device"),
                                   static_cast<int32_t>(view(it->value).getNumber("timestamp", 0.0))};
    deliver([=](PlayGamesListener& listener) {
        // Points to the callback's own copy of the record, so it is valid only during this call; a
        // listener that needs the record later must copy it. A refusal passes null instead.
        listener.onLoadGameData(&record, "");
        listener.onGameData("load", name, record.data, "");
    });
}

void PlayGames::requestGameDataNames() {
    if (refusedWhenSignedOut(
            [](PlayGamesListener& listener, int, const std::string& text) { listener.onGameDataNames({}, text); }))
        return;
    std::vector<std::string> names;
    rapidjson::Value& games = objectMember(store(), "savedGames");
    for (auto it = games.MemberBegin(); it != games.MemberEnd(); ++it) names.emplace_back(it->name.GetString());
    // An empty list with an empty text means that there are no saved games; a refusal also sends
    // an empty list, but with the reason as its text.
    deliver([=](PlayGamesListener& listener) { listener.onGameDataNames(names, ""); });
}

}  // namespace plugins
