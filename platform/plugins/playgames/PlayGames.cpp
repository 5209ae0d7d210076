#include "plugins/playgames/PlayGames.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"

namespace plugins {
namespace {

constexpr int64_t kDay = 24 * 60 * 60;
constexpr int64_t kWeek = 7 * kDay;
constexpr const char* kPlayerId = "local_player";
constexpr const char* kPlayerName = "local";
constexpr const char* kPlayerDisplayName = "Local Player";
constexpr const char* kNotSignedIn = "not signed in";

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
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !host[0]) return "desktop";
    return host;
}

bool boolMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

double numberMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : 0.0;
}

std::string textMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString(), it->value.GetStringLength())
                                                            : std::string();
}

// Drops the scores older than a week except the all-time best: the daily and weekly highs only
// look at the last week, so the file stays small however many games are played.
void dropOutdatedScores(rapidjson::Value& scores, int64_t weekAgo) {
    rapidjson::SizeType best = scores.Size();
    for (rapidjson::SizeType i = 0; i < scores.Size(); ++i)
        if (scores[i].IsObject() && (best == scores.Size() || numberMember(scores[i], "score") > numberMember(scores[best], "score")))
            best = i;
    rapidjson::SizeType kept = 0;
    for (rapidjson::SizeType i = 0; i < scores.Size(); ++i) {
        const bool recent = scores[i].IsObject() && numberMember(scores[i], "time") >= static_cast<double>(weekAgo);
        if (i == best || recent) {
            if (kept != i) scores[kept] = scores[i];  // rapidjson assignment moves
            ++kept;
        }
    }
    while (scores.Size() > kept) scores.PopBack();
}

std::string writeJson(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

PlayGames& PlayGames::getInstance() {
    static PlayGames instance;
    return instance;
}

PlayGames::PlayGames() { m_store.SetObject(); }

void PlayGames::init() { signIn(false); }

void PlayGames::setClock(std::function<int64_t()> secondsNow) { m_clock = std::move(secondsNow); }

void PlayGames::reset() {
    m_callbacks.clear();
    m_store.SetObject();
    m_loaded = false;
    m_signedIn = false;
}

int64_t PlayGames::now() const {
    if (m_clock) return m_clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void PlayGames::deliver(std::function<void(PlayGamesListener&)> callback) {
    m_callbacks.post([this, callback = std::move(callback)] {
        if (m_listener) callback(*m_listener);
    });
}

void PlayGames::signIn(bool showSignInScreen) {
    (void)showSignInScreen;  // The local player never needs the screen.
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

rapidjson::Document& PlayGames::store() {
    if (m_loaded) return m_store;
    m_loaded = true;
    m_store.SetObject();
    const std::string path = engine::FileUtils::getInstance()->getDataPath() + kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return m_store;
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    rapidjson::Document loaded;
    loaded.Parse(text.data(), text.size());
    if (loaded.HasParseError() || !loaded.IsObject()) {
        // Kept for a person to look at; the service starts afresh.
        const std::string aside = path + ".unreadable";
        std::rename(path.c_str(), aside.c_str());
        ENGINE_LOG("%s is not a JSON object; moved it to %s", path.c_str(), aside.c_str());
        return m_store;
    }
    m_store.Swap(loaded);
    return m_store;
}

void PlayGames::save() {
    const std::string path = engine::FileUtils::getInstance()->getDataPath() + kFileName;
    std::string error;
    if (!engine::AtomicFile::write(path, writeJson(m_store), &error))
        ENGINE_LOG("cannot write %s: %s", path.c_str(), error.c_str());
}

rapidjson::Value& PlayGames::objectMember(rapidjson::Value& parent, const char* key) {
    auto& allocator = m_store.GetAllocator();
    auto it = parent.FindMember(key);
    if (it == parent.MemberEnd()) {
        parent.AddMember(rapidjson::Value(key, allocator), rapidjson::Value(rapidjson::kObjectType), allocator);
        it = parent.FindMember(key);
    } else if (!it->value.IsObject()) {
        it->value.SetObject();
    }
    return it->value;
}

rapidjson::Value* PlayGames::achievement(const std::string& name) {
    if (!kindOf(name)) return nullptr;
    return &objectMember(objectMember(store(), "achievements"), name.c_str());
}

long PlayGames::bestScore(const std::string& leaderboard, int64_t since, bool& found) {
    found = false;
    long best = 0;
    rapidjson::Value& board = objectMember(objectMember(store(), "leaderboards"), leaderboard.c_str());
    auto scores = board.FindMember("scores");
    if (scores == board.MemberEnd() || !scores->value.IsArray()) return 0;
    for (const rapidjson::Value& entry : scores->value.GetArray()) {
        if (!entry.IsObject() || numberMember(entry, "time") < static_cast<double>(since)) continue;
        const long score = static_cast<long>(numberMember(entry, "score"));
        if (!found || score > best) best = score;
        found = true;
    }
    return best;
}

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
    std::vector<std::string> names;
    for (auto it = boards.MemberBegin(); it != boards.MemberEnd(); ++it) names.emplace_back(it->name.GetString());
    for (const std::string& name : names) showLeaderboard(name);
}

void PlayGames::showAchievements() {
    for (const AchievementKind& kind : kAchievements) {
        const rapidjson::Value& state = *achievement(kind.name);
        ENGINE_LOG("achievement %s: %s, steps %.1f", kind.name, boolMember(state, "unlocked") ? "unlocked" : "locked",
                   numberMember(state, "steps"));
    }
}

// Every score is kept with its time, so the daily, weekly and all-time highs come from the file.
void PlayGames::submitScore(const std::string& leaderboard, long score) {
    if (!m_signedIn) {
        ENGINE_LOG("score %ld for %s not submitted: %s", score, leaderboard.c_str(), kNotSignedIn);
        return;
    }
    const int64_t time = now();
    bool any = false;
    const bool allTimeHigh = score > bestScore(leaderboard, INT64_MIN, any) || !any;
    const bool weeklyHigh = score > bestScore(leaderboard, time - kWeek, any) || !any;
    const bool dailyHigh = score > bestScore(leaderboard, time - kDay, any) || !any;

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
    scores->value.PushBack(entry, allocator);
    dropOutdatedScores(scores->value, time - kWeek);
    save();
    deliver([leaderboard, score, allTimeHigh, weeklyHigh, dailyHigh](PlayGamesListener& listener) {
        listener.onScoreSubmitted(leaderboard, score, allTimeHigh, weeklyHigh, dailyHigh);
    });
}

void PlayGames::getMyScore(const std::string& leaderboard, int timeSpan, int collection) {
    if (!m_signedIn) {
        deliver([=](PlayGamesListener& listener) {
            listener.onMyScoreError(leaderboard, timeSpan, collection, kErrorNotSignedIn, kNotSignedIn);
        });
        return;
    }
    const int64_t since = timeSpan == kDaily ? now() - kDay : timeSpan == kWeekly ? now() - kWeek : INT64_MIN;
    bool found = false;
    const long best = bestScore(leaderboard, since, found);
    if (!found) {
        deliver([=](PlayGamesListener& listener) {
            listener.onMyScoreError(leaderboard, timeSpan, collection, kErrorNoData, "no score in this time span");
        });
        return;
    }
    deliver([=](PlayGamesListener& listener) { listener.onMyScore(leaderboard, timeSpan, collection, best); });
}

void PlayGames::getPlayerCenteredScores(const std::string& leaderboard, int timeSpan, int collection, int count) {
    if (!m_signedIn) {
        deliver([=](PlayGamesListener& listener) {
            listener.onPlayerCenteredScoresError(leaderboard, timeSpan, collection, kErrorNotSignedIn, kNotSignedIn);
        });
        return;
    }
    const int64_t since = timeSpan == kDaily ? now() - kDay : timeSpan == kWeekly ? now() - kWeek : INT64_MIN;
    bool found = false;
    const long best = bestScore(leaderboard, since, found);
    rapidjson::Document entries(rapidjson::kArrayType);
    if (found && count > 0) {
        auto& allocator = entries.GetAllocator();
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("rank", 1, allocator);
        entry.AddMember("playerId", rapidjson::StringRef(kPlayerId), allocator);
        entry.AddMember("displayName", rapidjson::StringRef(kPlayerDisplayName), allocator);
        entry.AddMember("score", static_cast<int64_t>(best), allocator);
        entries.PushBack(entry, allocator);
    }
    const std::string json = writeJson(entries);
    deliver([=](PlayGamesListener& listener) { listener.onPlayerCenteredScores(leaderboard, timeSpan, collection, json); });
}

void PlayGames::unlockAchievement(const std::string& name) {
    rapidjson::Value* state = m_signedIn ? achievement(name) : nullptr;
    if (!state) {
        const int code = m_signedIn ? kErrorUnknown : kErrorNotSignedIn;
        const std::string text = m_signedIn ? "no such achievement" : kNotSignedIn;
        deliver([=](PlayGamesListener& listener) { listener.onAchievementUnlockError(name, code, text); });
        return;
    }
    const bool newly = !boolMember(*state, "unlocked");
    if (newly) {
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

void PlayGames::changeSteps(const std::string& name, double steps, bool add, bool fractional) {
    const AchievementKind* kind = kindOf(name);
    int code = 0;
    std::string text;
    if (!m_signedIn) {
        code = kErrorNotSignedIn;
        text = kNotSignedIn;
    } else if (!kind) {
        code = kErrorUnknown;
        text = "no such achievement";
    } else if (!kind->incremental) {
        code = kErrorNotIncremental;
        text = "not an incremental achievement";
    }
    if (code != 0) {
        deliver([=](PlayGamesListener& listener) {
            if (add && fractional) listener.onIncrementalAchievementStepError(name, steps, code, text);
            else if (add) listener.onIncrementalAchievementStepError(name, static_cast<int>(steps), code, text);
            else if (fractional) listener.onSetStepsError(name, steps, code, text);
            else listener.onSetStepsError(name, static_cast<int>(steps), code, text);
        });
        return;
    }
    rapidjson::Value& state = *achievement(name);
    auto& allocator = m_store.GetAllocator();
    const bool wasUnlocked = boolMember(state, "unlocked");
    double total = add ? numberMember(state, "steps") + steps : steps;
    total = std::max(0.0, std::min(total, kIncrementalTotalSteps));
    state.RemoveMember("steps");
    state.AddMember("steps", total, allocator);
    const bool unlockedNow = !wasUnlocked && total >= kIncrementalTotalSteps;
    if (unlockedNow) {
        state.RemoveMember("unlocked");
        state.AddMember("unlocked", true, allocator);
    }
    save();
    deliver([=](PlayGamesListener& listener) {
        if (add && fractional) listener.onIncrementalAchievementStep(name, total);
        else if (add) listener.onIncrementalAchievementStep(name, static_cast<int>(total));
        else if (fractional) listener.onSetSteps(name, total);
        else listener.onSetSteps(name, static_cast<int>(total));
        if (unlockedNow) listener.onIncrementalAchievementUnlocked(name);
    });
}

void PlayGames::revealAchievement(const std::string& name) {
    rapidjson::Value* state = m_signedIn ? achievement(name) : nullptr;
    if (!state) {
        const int code = m_signedIn ? kErrorUnknown : kErrorNotSignedIn;
        const std::string text = m_signedIn ? "no such achievement" : kNotSignedIn;
        deliver([=](PlayGamesListener& listener) { listener.onRevealError(name, code, text); });
        return;
    }
    if (!boolMember(*state, "revealed")) {
        state->RemoveMember("revealed");
        state->AddMember("revealed", true, m_store.GetAllocator());
        save();
    }
    deliver([=](PlayGamesListener& listener) { listener.onReveal(name); });
}

void PlayGames::loadAchievements(bool forceReload) {
    if (forceReload) m_loaded = false;
    rapidjson::Document list(rapidjson::kArrayType);
    auto& allocator = list.GetAllocator();
    for (const AchievementKind& kind : kAchievements) {
        const rapidjson::Value& state = *achievement(kind.name);
        const bool unlocked = boolMember(state, "unlocked");
        const bool visible = !kind.hidden || boolMember(state, "revealed") || unlocked;
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("name", rapidjson::StringRef(kind.name), allocator);
        entry.AddMember("type", rapidjson::StringRef(kind.incremental ? "incremental" : "standard"), allocator);
        entry.AddMember("state", rapidjson::StringRef(unlocked ? "unlocked" : visible ? "revealed" : "hidden"), allocator);
        if (kind.incremental) {
            entry.AddMember("steps", numberMember(state, "steps"), allocator);
            entry.AddMember("totalSteps", kIncrementalTotalSteps, allocator);
        }
        list.PushBack(entry, allocator);
    }
    const std::string json = writeJson(list);
    deliver([=](PlayGamesListener& listener) { listener.onAchievementsLoaded(forceReload, json); });
}

void PlayGames::saveGameData(const std::string& name, const std::string& data) {
    if (!m_signedIn) {
        deliver([=](PlayGamesListener& listener) {
            listener.onSaveGameData(false, kNotSignedIn);
            listener.onGameData("save", name, data, kNotSignedIn);
        });
        return;
    }
    auto& allocator = m_store.GetAllocator();
    rapidjson::Value& record = objectMember(objectMember(store(), "savedGames"), name.c_str());
    record.SetObject();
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
    std::string error;
    GameDataRecord record;
    bool found = false;
    if (!m_signedIn) {
        error = kNotSignedIn;
    } else {
        rapidjson::Value& games = objectMember(store(), "savedGames");
        auto it = games.FindMember(name.c_str());
        if (it != games.MemberEnd() && it->value.IsObject()) {
            record = {name, textMember(it->value, "data"), textMember(it->value, "device"),
                      static_cast<int32_t>(numberMember(it->value, "timestamp"))};
            found = true;
        } else {
            error = "no saved game named " + name;
        }
    }
    deliver([=](PlayGamesListener& listener) {
        listener.onLoadGameData(found ? &record : nullptr, error);
        listener.onGameData("load", name, found ? record.data : "", error);
    });
}

void PlayGames::requestGameDataNames() {
    std::vector<std::string> names;
    const std::string error = m_signedIn ? "" : kNotSignedIn;
    if (m_signedIn) {
        rapidjson::Value& games = objectMember(store(), "savedGames");
        for (auto it = games.MemberBegin(); it != games.MemberEnd(); ++it) names.emplace_back(it->name.GetString());
    }
    deliver([=](PlayGamesListener& listener) { listener.onGameDataNames(names, error); });
}

}  // namespace plugins
