#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/User/JsonFileStore.h"
#include "Engine/User/UserData.h"
#include "Game/Logic/ProgressWaiting.h"

// The player's record of one mode, timed or relaxed.
struct ModeStatistics {
    int played = 0;
    int won = 0;
    int streak = 0;
    int bestStreak = 0;
    int bestScore = 0;
    int hints = 0;
    int shuffles = 0;
    // Level -> the fewest seconds it was ever cleared in.
    std::map<int, float> fastestClear;
};

// One game that ended: its mode, won or not, its score, and the seconds it was played.
struct EndedGame {
    int mode = 0;
    bool relaxed = false;
    int level = 0;
    bool won = false;
    int score = 0;
    float seconds = 0.0f;
};

// Statistics per mode (0 classic, 1 level) and per kind of play, kept in a file of their own.
//
// A game that ended is counted in the statistics together with the progress it leads to, never
// before it (ProgressWaiting): the statistics are written first with the game marked as waiting
// for that progress, then the progress is saved, then the game is counted as kept.
class PlayStatistics {
public:
    static constexpr const char* kFileName = "quorvel_statistics.json";
    // The progress stored now for a mode (0 classic, 1 level), timed or relaxed.
    using StoredProgress = ProgressWaiting::StoredProgress;

    PlayStatistics() : store(kFileName) {}
    // Without storedProgress every mode counts as never saved.
    void load(const StoredProgress& storedProgress = {});

    // What the player has done, this run's games included.
    const ModeStatistics& get(int mode, bool relaxed) const;
    // A game counted and saved at once: one whose end saves no progress (a game left).
    void recordGame(int mode, bool relaxed, int level, bool won, int score, float seconds);
    // A game whose end saves progress: counted now, written by saveWithProgress.
    void endGame(const EndedGame& game);
    // Writes the ended game marked as waiting for progress, runs saveProgress (true when the
    // progress was kept), and then writes the game as kept. A progress that could not be kept
    // leaves the game waiting: a later progress of its mode that is kept keeps it too.
    void saveWithProgress(int mode, bool relaxed, const UserData& progress, const std::function<bool()>& saveProgress);
    // Ended games never given to saveWithProgress (left before their save) are not counted.
    void forgetUnsavedGames();
    void recordHint(int mode, bool relaxed);
    void recordShuffle(int mode, bool relaxed);

private:
    // A game written to the file, waiting for the stored progress to become `progress`.
    struct WaitingGame {
        EndedGame game;
        UserData progress;
    };

    static std::string keyOf(int mode, bool relaxed);
    void readWaiting(const rapidjson::Value& list);
    // Keeps the waiting games of a mode up to the last one whose progress is stored; drops the rest.
    bool settleWaiting(const StoredProgress& storedProgress);
    void keepWaiting(int mode, bool relaxed);
    void save();
    void refreshView();

    JsonFileStore store;
    std::map<std::string, ModeStatistics> records;  // what the stored progress agrees with
    std::vector<WaitingGame> waiting;               // written, their progress not yet kept
    std::vector<EndedGame> ended;                   // not written yet
    std::map<std::string, ModeStatistics> view;     // records with the waiting and ended games
};
