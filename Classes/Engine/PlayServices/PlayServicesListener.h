/*
 * Declares the one object that both issues the game's play-games commands and receives the
 * service's callbacks. Callers reach it through getInstance, tell it the mode of the running game,
 * and then send scores or achievement commands; the commands are plain calls without a result.
 * Answers come back through the overridden callbacks, which only log, so no other part of the game
 * learns of an outcome from here.
 */
#pragma once
#include <string>
#include <vector>

#include "plugins/playgames/PlayGamesListener.h"

// The game's adapter to the play-games service: its commands, and the listener that writes
// what the service reports to the log.
class PlayServicesListener : public plugins::PlayGamesListener {
public:
    // The object is a static owned by this function; callers borrow the pointer.
    static PlayServicesListener* getInstance();

    // A toggle, not a request to be connected: it signs out when the service says the player is
    // signed in. Code that only wants a connection has to check the state first.
    void connect();
    // Touches no button; it logs which action a button would offer at this moment.
    void updateSignInBtn();
    void showLeaderboard();
    void showAllLeaderboards();
    void showAchievements();
    void achievement_craftsman();
    void achievement_incremental();
    void setSteps();
    void revealHidden();
    void loadAchievements();
    void getMyScore();
    void getUserCenteredScore();
    // Uses the mode held at the time of the call, so setScoreMode has to come first. A mode
    // changed afterwards does not alter the tag of a score already sent.
    void send_score(int score);
    // The mode whose game the next scores end (0 classic, 1 level), for their tag; the rules
    // tell it, so that this adapter needs nothing of them.
    void setScoreMode(int mode) { scoreMode = mode; }

    void onConnectionStatusChanged(int status) override;
    void onScoreSubmitted(const std::string& leaderboard, long score, bool allTimeHigh, bool weeklyHigh,
                          bool dailyHigh) override;
    void onMyScore(const std::string& leaderboard, int timeSpan, int collection, long score) override;
    void onMyScoreError(const std::string& leaderboard, int timeSpan, int collection, int errorCode,
                        const std::string& errorText) override;
    void onPlayerCenteredScores(const std::string& leaderboard, int timeSpan, int collection,
                                const std::string& scoresJson) override;
    void onPlayerCenteredScoresError(const std::string& leaderboard, int timeSpan, int collection, int errorCode,
                                     const std::string& errorText) override;
    void onIncrementalAchievementUnlocked(const std::string& achievement) override;
    void onIncrementalAchievementStep(const std::string& achievement, int step) override;
    void onIncrementalAchievementStepError(const std::string& achievement, int steps, int errorCode,
                                           const std::string& errorText) override;
    void onAchievementUnlocked(const std::string& achievement, bool newlyUnlocked) override;
    void onAchievementUnlockError(const std::string& achievement, int errorCode, const std::string& errorText) override;
    void onAchievementsLoaded(bool forceReload, const std::string& achievementsJson) override;
    void onSetSteps(const std::string& achievement, int steps) override;
    void onSetStepsError(const std::string& achievement, int steps, int errorCode,
                         const std::string& errorText) override;
    void onReveal(const std::string& achievement) override;
    void onRevealError(const std::string& achievement, int errorCode, const std::string& errorText) override;
    void onGameData(const std::string& action, const std::string& name, const std::string& data,
                    const std::string& errorText) override;
    void onSaveGameData(bool success, const std::string& errorText) override;
    // The record may be null. It is read only during the call, and the pointer is not kept.
    void onLoadGameData(const plugins::GameDataRecord* record, const std::string& errorText) override;
    void onGameDataNames(const std::vector<std::string>& names, const std::string& errorText) override;
    // The double versions stand beside the int ones as separate overrides; changing a parameter's
    // type would break the match with the base class.
    void onIncrementalAchievementStep(const std::string& achievement, double step) override;
    void onIncrementalAchievementStepError(const std::string& achievement, double steps, int errorCode,
                                           const std::string& errorText) override;
    void onSetSteps(const std::string& achievement, double steps) override;
    void onSetStepsError(const std::string& achievement, double steps, int errorCode,
                         const std::string& errorText) override;

private:
    PlayServicesListener() = default;
    // Once told, a mode stays for all later scores until another is set.
    int scoreMode = -1;  // none told yet: no tag
};
