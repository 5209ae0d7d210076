#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/User/JsonFileStore.h"
#include "Engine/User/UserData.h"
#include "Game/Logic/ProgressWaiting.h"

// The player's ten best results of each table (classic on each board size, and the level mode),
// with the name they were played under, the level reached, the score and the date. Kept in a file
// of its own; a damaged one is moved aside and the tables start empty.
//
// A game's result enters with the progress its save stores (ProgressWaiting): it is written as
// waiting for that progress, shown with the rest, and kept once that progress is stored.
class ScoreTable {
public:
    static constexpr const char* kFileName = "quorvel_scores.json";
    static constexpr int kClassicSmall = 0;
    static constexpr int kClassicMedium = 1;
    static constexpr int kClassicLarge = 2;
    static constexpr int kLevelMode = 3;
    static constexpr int kTables = 4;
    static constexpr size_t kKept = 10;
    // Longest name kept, in characters (code points).
    static constexpr size_t kNameLength = 24;

    struct Entry {
        std::string name;
        int level = 1;
        long score = 0;
        int64_t time = 0;  // when the result became final, seconds since the epoch

        bool operator==(const Entry& other) const = default;
    };

    ScoreTable() : store(kFileName) {}
    // Reads the tables; results still waiting for their progress are read as waiting.
    void load();
    // Reads the tables and settles the waiting results against the progress stored now (at start):
    // of each mode, those up to the last whose progress is stored are kept, the others dropped.
    void settleWaiting(const ProgressWaiting::StoredProgress& storedProgress);

    // The table of a mode (0 classic, any other the level mode) and a classic board size.
    static int tableOf(int mode, int boardSize);
    // The kept results and the waiting ones, in their places.
    const std::vector<Entry>& entries(int table) const;

    // Puts a result in its place; its rank from 0, or -1 when it is not among the ten best (or has no points).
    int add(int table, Entry entry);
    // The same for the result of a game of `mode` whose save stores `progress`: written as
    // waiting for that progress.
    int addWaiting(int table, Entry entry, int mode, const UserData& progress);
    // The same for a result that takes the place of an earlier one of the same run (`replaced`,
    // as entries() shows it): until the progress is stored the earlier one stays kept, and is
    // shown no more.
    int replaceWaiting(int table, const Entry& replaced, Entry entry, int mode, const UserData& progress);
    // The progress of `mode` is stored: its waiting results are kept.
    void keepWaiting(int mode);
    void clear();

    // The name new results are entered under; empty until the player has been asked.
    const std::string& playerName() const { return name; }
    bool hasPlayerName() const { return !name.empty(); }
    // Sets the name; the entries under the old one (when `renameEntries`) take the new one.
    void setPlayerName(const std::string& newName, bool renameEntries);

    // A name as kept: line breaks and tabs become spaces, ends trimmed, at most kNameLength characters.
    static std::string tidyName(const std::string& raw);
    // The desktop account's name, a suggestion for the first entry.
    static std::string accountName();
    // Whether `a` ranks above `b`: higher score, then higher level, then the earlier date.
    static bool ranksAbove(const Entry& a, const Entry& b);

private:
    struct WaitingEntry {
        int table = 0;
        Entry entry;
        int mode = 0;
        UserData progress;
        bool replaces = false;
        Entry replaced;  // taken out of the table once this one is kept
    };

    // Puts entry in its place in list; its rank, or -1 when it stays out.
    static int placeIn(std::vector<Entry>& list, Entry entry);
    int place(int table, Entry entry);
    // Keeps a waiting result in its table, in place of the one it replaces.
    void keep(WaitingEntry entry);
    static void takeOut(std::vector<Entry>& list, const Entry& entry);
    void readWaiting(const rapidjson::Value& list);
    void refreshView();
    void save();

    JsonFileStore store;
    std::string name;
    std::vector<Entry> tables[kTables];   // the kept results
    std::vector<WaitingEntry> waiting;    // written, their progress not yet stored
    std::vector<Entry> view[kTables];     // the kept results with the waiting ones
};
