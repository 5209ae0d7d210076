#include "Game/Logic/EndedGameSave.h"

#include <ctime>
#include <string>

#include "Engine/GameClient.h"
#include "Engine/PlayServices/PlayServicesListener.h"
#include "Engine/User/UserInfo.h"
#include "Game/Logic/PlayStatistics.h"
#include "Game/Logic/RelaxedPlay.h"
#include "Game/Logic/ScoreTable.h"

UserData EndedGameSave::storedProgress(int mode, bool relaxed) const {
    if (relaxed) return relaxedPlay.progress(mode);
    const UserInfo* user = g_userInfo.get();
    if (!user) return {};
    return {user->getLevel(mode), user->getHint(mode), user->getRefresh(mode), user->getScore(mode)};
}

void EndedGameSave::loadRecords() {
    // The records settle what they were waiting to keep against the progress now stored.
    const auto stored = [this](int mode, bool relaxed) { return storedProgress(mode, relaxed); };
    statistics.load(stored);
    ScoreTable().settleWaiting(stored);
}

bool EndedGameSave::save(int mode, bool relaxed, int boardSize, int playedLevel, const UserData& progress) {
    bool nameQuestion = false;
    statistics.saveWithProgress(mode, relaxed, progress, [&] {
        return saveProgress(mode, relaxed, boardSize, playedLevel, progress, nameQuestion);
    });
    return nameQuestion;
}

bool EndedGameSave::saveProgress(int mode, bool relaxed, int boardSize, int playedLevel, const UserData& progress,
                                 bool& nameQuestion) {
    if (relaxed) return relaxedPlay.saveProgress(mode, progress);
    ScoreTable table;
    table.load();
    nameQuestion = enterScoreTable(table, mode, boardSize, playedLevel, storedProgress(mode, false), progress);
    PlayServicesListener::getInstance()->setScoreMode(mode);
    PlayServicesListener::getInstance()->send_score(progress.score);
    if (!g_userInfo) return false;
    g_userInfo->saveData(mode, progress.level, progress.hint, progress.refresh, progress.score);
    if (!g_userInfo->lastSaveKept()) return false;
    table.keepWaiting(mode);
    return true;
}

bool EndedGameSave::enterScoreTable(ScoreTable& table, int mode, int boardSize, int playedLevel,
                                    const UserData& before, const UserData& progress) {
    const bool named = table.hasPlayerName();
    const std::string name = named ? table.playerName() : ScoreTable::accountName();
    const int tableId = ScoreTable::tableOf(mode, boardSize);
    const bool levelMode = tableId == ScoreTable::kLevelMode;
    const ScoreTable::Entry entry{name, levelMode ? playedLevel : progress.level, progress.score,
                                  static_cast<int64_t>(std::time(nullptr))};
    const ScoreTable::Entry* earlier = levelMode ? runRow(table, before) : nullptr;
    const int rank = earlier ? table.replaceWaiting(tableId, ScoreTable::Entry(*earlier), entry, mode, progress)
                             : table.addWaiting(tableId, entry, mode, progress);
    if (rank < 0 || named) return false;
    // Asked once: the suggestion stands until the player gives another name.
    table.setPlayerName(name, false);
    return true;
}

// The stored progress names the level to play next, with the run's score so far: the save that
// stored it entered that score, at the level it cleared (one before) or lost at (the same). Rows
// of older versions named the next level. The latest such row is the run's.
const ScoreTable::Entry* EndedGameSave::runRow(const ScoreTable& table, const UserData& before) {
    if (before.level < 1 || before.score <= 0) return nullptr;
    const ScoreTable::Entry* found = nullptr;
    for (const ScoreTable::Entry& row : table.entries(ScoreTable::kLevelMode)) {
        const bool sameRun = row.score == before.score && (row.level == before.level || row.level == before.level - 1);
        if (sameRun && (!found || row.time >= found->time)) found = &row;
    }
    return found;
}
