/*
 * Receives the outcome of each service command, usually through one callback for success and
 * another for failure. Answers carry back the request's own arguments, so a listener can match
 * them without keeping state. Callbacks that serve both outcomes have an empty error text on
 * success.
 */
#pragma once
#include <string>
#include <vector>

#include "plugins/playgames/GameDataRecord.h"

namespace plugins {

// What the play-games service reports back, always on the main thread.
class PlayGamesListener {
public:
    virtual ~PlayGamesListener() = default;

    // Gets PlayGames::kStatusConnected or kStatusDisconnected, also when the state did not change.
    virtual void onConnectionStatusChanged(int status) = 0;
    // The flags compare with the scores stored before this one, so a first score sets all three.
    virtual void onScoreSubmitted(const std::string& leaderboard, long score, bool allTimeHigh, bool weeklyHigh,
                                  bool dailyHigh) = 0;
    virtual void onMyScore(const std::string& leaderboard, int timeSpan, int collection, long score) = 0;
    virtual void onMyScoreError(const std::string& leaderboard, int timeSpan, int collection, int errorCode,
                                const std::string& errorText) = 0;
    // A JSON array with one row or none; having no score is not an error.
    virtual void onPlayerCenteredScores(const std::string& leaderboard, int timeSpan, int collection,
                                        const std::string& scoresJson) = 0;
    virtual void onPlayerCenteredScoresError(const std::string& leaderboard, int timeSpan, int collection,
                                             int errorCode, const std::string& errorText) = 0;
    // Follows the step or set-steps callback of the change that completed the achievement.
    virtual void onIncrementalAchievementUnlocked(const std::string& achievement) = 0;
    // Here step is the new total, not the amount added.
    virtual void onIncrementalAchievementStep(const std::string& achievement, int step) = 0;
    virtual void onIncrementalAchievementStepError(const std::string& achievement, int steps, int errorCode,
                                                   const std::string& errorText) = 0;
    // With newlyUnlocked false, the achievement had been unlocked before.
    virtual void onAchievementUnlocked(const std::string& achievement, bool newlyUnlocked) = 0;
    virtual void onAchievementUnlockError(const std::string& achievement, int errorCode,
                                          const std::string& errorText) = 0;
    virtual void onAchievementsLoaded(bool forceReload, const std::string& achievementsJson) = 0;
    virtual void onSetSteps(const std::string& achievement, int steps) = 0;
    virtual void onSetStepsError(const std::string& achievement, int steps, int errorCode,
                                 const std::string& errorText) = 0;
    virtual void onReveal(const std::string& achievement) = 0;
    virtual void onRevealError(const std::string& achievement, int errorCode, const std::string& errorText) = 0;
    // Comes right after onSaveGameData or onLoadGameData for the same command, with the action
    // "save" or "load".
    virtual void onGameData(const std::string& action, const std::string& name, const std::string& data,
                            const std::string& errorText) = 0;
    virtual void onSaveGameData(bool success, const std::string& errorText) = 0;
    // The record is null on failure and otherwise lives only during the call, so copy what is
    // needed.
    virtual void onLoadGameData(const GameDataRecord* record, const std::string& errorText) = 0;
    virtual void onGameDataNames(const std::vector<std::string>& names, const std::string& errorText) = 0;
    // The double overloads answer commands given in double steps, the int ones those given in int.
    virtual void onIncrementalAchievementStep(const std::string& achievement, double step) = 0;
    virtual void onIncrementalAchievementStepError(const std::string& achievement, double steps, int errorCode,
                                                   const std::string& errorText) = 0;
    virtual void onSetSteps(const std::string& achievement, double steps) = 0;
    virtual void onSetStepsError(const std::string& achievement, double steps, int errorCode,
                                 const std::string& errorText) = 0;
};

}  // namespace plugins
