#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/User/JsonFileStore.h"

// The player's ten best results of each table (classic on each board size, and the level mode),
// with the name they were played under, the level reached, the score and the date. Kept in a file
// of its own; a damaged one is moved aside and the tables start empty.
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
    };

    ScoreTable() : store(kFileName) {}
    void load();

    // The table of a mode (0 classic, any other the level mode) and a classic board size.
    static int tableOf(int mode, int boardSize);
    const std::vector<Entry>& entries(int table) const;

    // Puts a result in its place; its rank from 0, or -1 when it is not among the ten best (or has no points).
    int add(int table, Entry entry);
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
    int place(int table, Entry entry);
    void save();

    JsonFileStore store;
    std::string name;
    std::vector<Entry> tables[kTables];
};
