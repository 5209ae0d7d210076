#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plugins/PluginCallbackQueue.h"
#include "plugins/playgames/LocalScore.h"
#include "plugins/playgames/PlayGamesListener.h"

namespace plugins {

// The play-games service on the desktop: a local player who is always let in, and a local
// leaderboard, achievements and saved games kept in one file of the writable path. Every
// answer reaches the listener on the main thread in a later frame. A damaged file is moved
// aside whole and the service starts afresh; one it cannot read is never saved over.
class PlayGames {
public:
    static constexpr const char* kFileName = "PlayGames.json";
    static constexpr int kStatusConnected = 1000;
    static constexpr int kStatusDisconnected = 1001;
    static constexpr int kErrorNotSignedIn = 4;
    static constexpr int kErrorUnknown = 8;
    static constexpr int kErrorNoData = 4004;
    static constexpr int kErrorNotIncremental = 3002;
    // Time spans of the score queries.
    static constexpr int kDaily = 0;
    static constexpr int kWeekly = 1;
    static constexpr int kAllTime = 2;
    static constexpr double kIncrementalTotalSteps = 100.0;

    static PlayGames& getInstance();

    void setListener(PlayGamesListener* listener) { m_listener = listener; }
    PlayGamesListener* getListener() const { return m_listener; }
    // Starts the service: the local player is signed in without a screen.
    void init();
    // Seconds since the epoch; the leaderboard's daily and weekly highs are counted with it.
    void setClock(std::function<int64_t()> secondsNow);
    // Forgets the player's state and every undelivered answer; the file is read again on next use.
    void reset();

    bool isSignedIn() const { return m_signedIn; }
    void signIn(bool showSignInScreen);
    void signOut();
    std::string getPlayerId() const;
    // "name" and "display_name" of the local player; "" for other fields.
    std::string getAccountField(const std::string& field) const;

    // There are no service screens on the desktop: these write the local standings to the log.
    void showLeaderboard(const std::string& leaderboard);
    void showAllLeaderboards();
    void showAchievements();

    // The tag travels with the score (which part of the game it came from); it does not split
    // the leaderboard's highs.
    void submitScore(const std::string& leaderboard, long score, const std::string& tag = "");
    // The scores the leaderboard keeps, oldest first, read at once: every score of the last
    // eight days and the best of all time of each tag.
    std::vector<LocalScore> localScores(const std::string& leaderboard);
    // Seconds since the epoch by the service's clock.
    int64_t now() const;
    void getMyScore(const std::string& leaderboard, int timeSpan, int collection);
    void getPlayerCenteredScores(const std::string& leaderboard, int timeSpan, int collection, int count);

    void unlockAchievement(const std::string& achievement);
    void incrementAchievement(const std::string& achievement, double steps);
    void incrementAchievement(const std::string& achievement, int steps);
    void setAchievementSteps(const std::string& achievement, double steps);
    void setAchievementSteps(const std::string& achievement, int steps);
    void revealAchievement(const std::string& achievement);
    void loadAchievements(bool forceReload);

    void saveGameData(const std::string& name, const std::string& data);
    void loadGameData(const std::string& name);
    void requestGameDataNames();

    size_t pendingCallbacks() const { return m_callbacks.pending(); }

private:
    PlayGames();
    // Hands the listener a command's error answer (code and text).
    using Refusal = std::function<void(PlayGamesListener&, int code, const std::string& text)>;

    void deliver(std::function<void(PlayGamesListener&)> callback);
    void refuse(const Refusal& answer, int code, const std::string& text);
    // True (and the not-signed-in answer delivered) when nobody is signed in.
    bool refusedWhenSignedOut(const Refusal& answer);
    std::string filePath() const;
    rapidjson::Document& store();
    void keepAside(const std::string& path, const std::string& fault);
    void save();
    // The earliest time a score query over the time span counts.
    int64_t since(int timeSpan) const;
    rapidjson::Value& objectMember(rapidjson::Value& parent, const char* key);
    rapidjson::Value* achievement(const std::string& name);
    long bestScore(const std::string& leaderboard, int64_t since, bool& found);
    void changeSteps(const std::string& name, double steps, bool add, bool fractional);

    PlayGamesListener* m_listener = nullptr;
    PluginCallbackQueue m_callbacks;
    std::function<int64_t()> m_clock;
    rapidjson::Document m_store;
    bool m_loaded = false;
    bool m_readOnly = false;  // the file could not be read or moved aside: it is never replaced
    bool m_signedIn = false;
};

}  // namespace plugins
