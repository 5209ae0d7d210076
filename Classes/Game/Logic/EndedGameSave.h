#pragma once
#include "Engine/User/UserData.h"

#include "Game/Logic/ScoreTable.h"

class PlayStatistics;
class RelaxedPlay;

// Saves a game that has ended together with what it leads to: its statistics, its place in the
// score table and the stored progress (relaxed, or timed with the leaderboard). The statistics and
// the score table are written first, waiting for that progress, and kept once it is stored; a start
// settles what a run left waiting against the progress it finds (ProgressWaiting).
class EndedGameSave {
public:
    EndedGameSave(PlayStatistics& statistics, RelaxedPlay& relaxedPlay) : statistics(statistics), relaxedPlay(relaxedPlay) {}

    // The progress stored now for a mode (0 classic, 1 level), timed or relaxed; without the
    // player's store every timed value counts as never stored.
    UserData storedProgress(int mode, bool relaxed) const;
    // Reads the records again; what a run left waiting is settled against the stored progress.
    void loadRecords();
    // Saves the ended game's progress with its records; true when its result entered the score
    // table while the player had no name there yet. `playedLevel` is the level the game was
    // played at (the progress names the next one after a win).
    bool save(int mode, bool relaxed, int boardSize, int playedLevel, const UserData& progress);

private:
    // The progress of the ended game, relaxed or timed; false when it was not kept.
    bool saveProgress(int mode, bool relaxed, int boardSize, int playedLevel, const UserData& progress,
                      bool& nameQuestion);
    // The result the leaderboard is sent goes in the player's own table too, waiting for its
    // progress; true when the player is to be asked for a name. Level mode goes on from the
    // progress stored before (`before`): its run keeps one row, which each result moves on.
    static bool enterScoreTable(ScoreTable& table, int mode, int boardSize, int playedLevel,
                                const UserData& before, const UserData& progress);
    // The level mode's row entered by the save that stored `before`, or null.
    static const ScoreTable::Entry* runRow(const ScoreTable& table, const UserData& before);

    PlayStatistics& statistics;
    RelaxedPlay& relaxedPlay;
};
