/*
 * Sends the game's sign-in, score and achievement commands to the play-games service and writes
 * what the service's callbacks report to the log. The commands return nothing to their caller, and
 * the callbacks change no state of this object. The one value kept between calls is the score
 * mode, which send_score turns into a tag, so it has to be set before the score is sent. A
 * connection change is the only callback that asks the service something back: the sign-in state
 * and, once connected, the player's id and names.
 */
#include "Engine/PlayServices/PlayServicesListener.h"

#include "BuildSettings.h"
#include "Engine/PlayServices/LocalLeaderboard.h"
#include "Utils/Log.h"
#include "plugins/playgames/PlayGames.h"

namespace {

// Fixed by the build. Scores of both modes go to this one board, so the tag added in send_score is
// what keeps them apart.
constexpr const char* kLeaderboard = QUORVEL_LEADERBOARD_ID;

// Asked for at each use instead of being held in a namespace-scope reference, so that loading this
// unit does not already create the service.
plugins::PlayGames& service() { return plugins::PlayGames::getInstance(); }

}  // namespace

PlayServicesListener* PlayServicesListener::getInstance() {
    // Built on the first call and kept until the program ends, so the pointer stays valid for the
    // whole run and must not be deleted.
    static PlayServicesListener instance;
    return &instance;
}

void PlayServicesListener::connect() {
    // One command serves both directions; the return after signing out keeps the same call from
    // signing straight in again.
    if (service().isSignedIn()) {
        service().signOut();
        return;
    }
    QLOG("signin google play");
    service().signIn(true);
}

void PlayServicesListener::updateSignInBtn() {
    if (service().isSignedIn())
        QLOG("SignOut");
    else
        QLOG("SignIn");
}

void PlayServicesListener::showLeaderboard() { service().showLeaderboard(kLeaderboard); }

void PlayServicesListener::showAllLeaderboards() { service().showAllLeaderboards(); }

void PlayServicesListener::showAchievements() { service().showAchievements(); }

void PlayServicesListener::achievement_craftsman() { service().unlockAchievement("craftsman"); }

void PlayServicesListener::achievement_incremental() {
    // Each call asks for 10 steps on one achievement and 20 on the other, so three calls ask for
    // 30 and 60 in all.
    service().incrementAchievement("incremental", 10.0);
    service().incrementAchievement("hidden_incremental", 20.0);
}

void PlayServicesListener::setSteps() { service().setAchievementSteps("incremental", 50.0); }

void PlayServicesListener::revealHidden() { service().revealAchievement("hidden"); }

void PlayServicesListener::loadAchievements() { service().loadAchievements(true); }

void PlayServicesListener::getMyScore() { service().getMyScore(kLeaderboard, 2, 0); }

void PlayServicesListener::getUserCenteredScore() { service().getPlayerCenteredScores(kLeaderboard, 2, 2, 3); }

// The score is tagged with the mode of the game that ends, so the top screen can rank each mode.
void PlayServicesListener::send_score(int score) {
    // A negative mode means none has been told, and the score goes out with an empty tag. Modes 0
    // and 1 get their text from LocalLeaderboard, which also reads the scores by mode, so the
    // tag's spelling lives in one place.
    const std::string tag = scoreMode >= 0 ? LocalLeaderboard::modeTag(scoreMode) : "";
    service().submitScore(kLeaderboard, static_cast<long>(score), tag);
}

void PlayServicesListener::onConnectionStatusChanged(int status) {
    QLOG("connection status change: %d", status);
    QLOG("Connection status: %d. Is Connected: %d", status, service().isSignedIn() ? 1 : 0);
    // The id and names are asked for only when the status says connected; any other status goes on
    // to the sign-in line below.
    if (status == plugins::PlayGames::kStatusConnected) {
        const std::string player = service().getPlayerId() + ":'" + service().getAccountField("name") + "(" +
                                   service().getAccountField("display_name") + ")'";
        // The text is passed as an argument and not as the format, so a percent sign in a player's
        // name is printed as it stands.
        QLOG("%s", player.c_str());
    }
    // Runs for every status, connected or not, so the log ends with the action connect would take
    // next: SignOut while signed in, SignIn otherwise.
    updateSignInBtn();
}

void PlayServicesListener::onScoreSubmitted(const std::string& leaderboard, long score, bool allTimeHigh,
                                            bool weeklyHigh, bool dailyHigh) {
    QLOG("on score %ld submitted to leaderboard:%s", score, leaderboard.c_str());
    // The flags are widened to long because %ld reads a long from the argument list; each is
    // logged as 0 or 1.
    QLOG("all time hi %ld", static_cast<long>(allTimeHigh));
    QLOG("weekly hi %ld", static_cast<long>(weeklyHigh));
    QLOG("daily hi %ld", static_cast<long>(dailyHigh));
}

void PlayServicesListener::onMyScore(const std::string& leaderboard, int timeSpan, int collection, long score) {
    QLOG("get my score in leaderboard %s time scope %d collection scope %d = %ld", leaderboard.c_str(), timeSpan,
         collection, score);
}

void PlayServicesListener::onMyScoreError(const std::string&, int, int, int errorCode, const std::string& errorText) {
    QLOG("get my score error %d:%s", errorCode, errorText.c_str());
}

void PlayServicesListener::onPlayerCenteredScores(const std::string&, int, int, const std::string& scoresJson) {
    QLOG("%s", scoresJson.c_str());
}

void PlayServicesListener::onPlayerCenteredScoresError(const std::string&, int, int, int, const std::string&) {
    QLOG("error retriving user centered score");
}

void PlayServicesListener::onIncrementalAchievementUnlocked(const std::string& achievement) {
    QLOG("incremental achievement %s unlocked.", achievement.c_str());
}

void PlayServicesListener::onIncrementalAchievementStep(const std::string& achievement, int step) {
    QLOG("incremental achievent %s step: %d", achievement.c_str(), step);
}

void PlayServicesListener::onIncrementalAchievementStepError(const std::string& achievement, int steps, int errorCode,
                                                             const std::string& errorText) {
    QLOG("incremental achievent step error: %s step: %d. %d:%s", achievement.c_str(), steps, errorCode,
         errorText.c_str());
}

void PlayServicesListener::onAchievementUnlocked(const std::string& achievement, bool newlyUnlocked) {
    QLOG("achievement %s unlocked (new %d)", achievement.c_str(), newlyUnlocked ? 1 : 0);
}

void PlayServicesListener::onAchievementUnlockError(const std::string& achievement, int errorCode,
                                                    const std::string& errorText) {
    QLOG("achievement %s unlock error. %d:%s", achievement.c_str(), errorCode, errorText.c_str());
}

void PlayServicesListener::onAchievementsLoaded(bool forceReload, const std::string& achievementsJson) {
    QLOG("load achievements fr: %d, metadata: %s", forceReload ? 1 : 0, achievementsJson.c_str());
}

void PlayServicesListener::onSetSteps(const std::string& achievement, int steps) {
    QLOG("achievement set steps: %s, steps: %d", achievement.c_str(), steps);
}

void PlayServicesListener::onSetStepsError(const std::string& achievement, int steps, int errorCode,
                                           const std::string& errorText) {
    QLOG("achievement set steps error: %s, steps: %d. %d:%s", achievement.c_str(), steps, errorCode, errorText.c_str());
}

void PlayServicesListener::onReveal(const std::string& achievement) {
    QLOG("achievement revealed: %s", achievement.c_str());
}

void PlayServicesListener::onRevealError(const std::string& achievement, int errorCode, const std::string& errorText) {
    QLOG("achievement reveal error: %s. %d:%s", achievement.c_str(), errorCode, errorText.c_str());
}

void PlayServicesListener::onGameData(const std::string& action, const std::string& name, const std::string& data,
                                      const std::string& errorText) {
    // The error text is tested before the action, so a failed load is logged as a failure and its
    // name and data are not used. Without an error the action must match exactly: "Load" with a
    // capital would be logged as unknown.
    if (!errorText.empty()) {
        QLOG("game data failed:%s", errorText.c_str());
        return;
    }
    if (action == "load")
        QLOG("load game data, %s : %s", name.c_str(), data.c_str());
    else if (action == "save")
        QLOG("save game data, %s : %s", name.c_str(), data.c_str());
    else
        QLOG("unknow game data action: %s", action.c_str());
}

void PlayServicesListener::onSaveGameData(bool success, const std::string& errorText) {
    QLOG("suc:%d, e:%s", success ? 1 : 0, errorText.c_str());
}

void PlayServicesListener::onLoadGameData(const plugins::GameDataRecord* record, const std::string& errorText) {
    // Each line below reads through the record, so a null one has to end the call here.
    if (!record) return;
    QLOG("name:%s, device:%s, timestamp:%ld, e:%s", record->name.c_str(), record->deviceName.c_str(),
         static_cast<long>(record->timestamp), errorText.c_str());
    QLOG("name:%s, v:%s", record->name.c_str(), record->data.c_str());
    QLOG("name:%s, device:%s, timestamp:%ld, e:%s", record->name.c_str(), record->deviceName.c_str(),
         static_cast<long>(record->timestamp), errorText.c_str());
}

void PlayServicesListener::onGameDataNames(const std::vector<std::string>& names, const std::string& errorText) {
    QLOG("game data names begin");
    // After an error the names are not listed and the closing line is not written. An empty list
    // without an error gives the begin and end lines with nothing between them.
    if (!errorText.empty()) {
        QLOG("game data names, e:%s", errorText.c_str());
        return;
    }
    for (const std::string& name : names) QLOG("%s", name.c_str());
    QLOG("game data names end");
}

// The overload for fractional steps keeps one decimal, so 12.34 is logged as 12.3. The argument's
// type alone decides between this and the int version above.
void PlayServicesListener::onIncrementalAchievementStep(const std::string& achievement, double step) {
    QLOG("incremental achievent %s step: %.1lf", achievement.c_str(), step);
}

void PlayServicesListener::onIncrementalAchievementStepError(const std::string& achievement, double steps,
                                                             int errorCode, const std::string& errorText) {
    QLOG("incremental achievent step error: %s step: %.1lf. %d:%s", achievement.c_str(), steps, errorCode,
         errorText.c_str());
}

// A target of 50 is written as 50.0 here and as 50 by the int overload, so the log shows which of
// the two was called.
void PlayServicesListener::onSetSteps(const std::string& achievement, double steps) {
    QLOG("achievement set steps: %s, steps: %.1lf", achievement.c_str(), steps);
}

void PlayServicesListener::onSetStepsError(const std::string& achievement, double steps, int errorCode,
                                           const std::string& errorText) {
    QLOG("achievement set steps error: %s, steps: %.1lf. %d:%s", achievement.c_str(), steps, errorCode,
         errorText.c_str());
}
