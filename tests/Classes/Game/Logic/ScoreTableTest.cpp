#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Logic/ScoreTable.h"
#include "TestResources.h"
#include "engine/base/Log.h"

namespace {

using Entry = ScoreTable::Entry;

std::vector<std::string> names(const ScoreTable& table, int which) {
    std::vector<std::string> out;
    for (const Entry& e : table.entries(which)) out.push_back(e.name);
    return out;
}

// Higher score first, then the higher level, then the earlier date; the eleventh is cut, and a
// result without points never enters.
TEST(ScoreTable, OrdersByScoreThenLevelThenDateAndKeepsTen) {
    TestResources resources;
    ScoreTable table;
    table.load();
    const struct {
        const char* name;
        int level;
        long score;
        int64_t time;
        int rank;
    } cases[] = {
        {"a", 3, 500, 100, 0},  {"b", 4, 500, 200, 0},  {"c", 4, 500, 50, 0},   {"d", 4, 500, 60, 1},
        {"e", 1, 900, 300, 0},  {"f", 1, 10, 300, 5},   {"g", 2, 20, 300, 5},   {"h", 2, 30, 300, 5},
        {"i", 2, 40, 300, 5},   {"j", 2, 50, 300, 5},   {"k", 9, 5, 300, -1},   {"l", 2, 600, 300, 1},
        {"m", 1, 1, 1, -1},     {"n", 5, 0, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.add(ScoreTable::kClassicMedium, {c.name, c.level, c.score, c.time}), c.rank) << c.name;
    EXPECT_EQ(names(table, ScoreTable::kClassicMedium),
              (std::vector<std::string>{"e", "l", "c", "d", "b", "a", "j", "i", "h", "g"}));
    EXPECT_TRUE(table.entries(ScoreTable::kClassicSmall).empty());
    EXPECT_TRUE(table.entries(ScoreTable::kLevelMode).empty());
}

TEST(ScoreTable, EachModeAndClassicSizeHasItsTable) {
    const struct {
        int mode, size, table;
    } cases[] = {{0, 0, ScoreTable::kClassicSmall}, {0, 1, ScoreTable::kClassicMedium},
                 {0, 2, ScoreTable::kClassicLarge}, {0, 7, ScoreTable::kClassicMedium},
                 {1, 0, ScoreTable::kLevelMode},    {1, 2, ScoreTable::kLevelMode}};
    for (const auto& c : cases) EXPECT_EQ(ScoreTable::tableOf(c.mode, c.size), c.table) << c.mode << c.size;
}

// Names of any script, trimmed to 24 characters (not bytes), survive a reload as they were.
TEST(ScoreTable, NamesOfAnyUtf8AreKeptAcrossAReload) {
    TestResources resources;
    const std::string longName = "Nguyễn Thị Phương Thảo Hoàng Lê";  // 31 characters
    const struct {
        std::string given, kept;
    } cases[] = {{"Ann", "Ann"},
                 {"Trần Văn Đức", "Trần Văn Đức"},
                 {"李小龍", "李小龍"},
                 {"😀 Émile", "😀 Émile"},
                 {"  two\nlines\t", "two lines"},
                 {longName, "Nguyễn Thị Phương Thảo H"},
                 {std::string(40, 'x'), std::string(24, 'x')}};
    {
        ScoreTable table;
        table.load();
        long score = 100;
        for (const auto& c : cases) table.add(ScoreTable::kLevelMode, {c.given, 2, score--, 10});
        table.setPlayerName("Thảo 🌸", false);
    }
    ScoreTable again;
    again.load();
    std::vector<std::string> expected;
    for (const auto& c : cases) expected.push_back(c.kept);
    EXPECT_EQ(names(again, ScoreTable::kLevelMode), expected);
    EXPECT_EQ(again.playerName(), "Thảo 🌸");
    EXPECT_EQ(again.entries(ScoreTable::kLevelMode)[1].level, 2);
    EXPECT_EQ(again.entries(ScoreTable::kLevelMode)[1].score, 99);
    EXPECT_EQ(again.entries(ScoreTable::kLevelMode)[1].time, 10);
}

// The first entries, made under the suggested name, take the name the player gives.
TEST(ScoreTable, TheFirstNameGivenRenamesTheEntriesMadeBeforeIt) {
    TestResources resources;
    ScoreTable table;
    table.load();
    EXPECT_FALSE(table.hasPlayerName());
    table.add(ScoreTable::kClassicLarge, {"suggested", 1, 40, 1});
    table.setPlayerName("Minh", true);
    table.add(ScoreTable::kClassicLarge, {"Minh", 2, 50, 2});
    table.setPlayerName("Lan", false);
    EXPECT_EQ(names(table, ScoreTable::kClassicLarge), (std::vector<std::string>{"Minh", "Minh"}));
    table.setPlayerName("   ", true);
    EXPECT_EQ(table.playerName(), "Lan");
    table.clear();
    ScoreTable again;
    again.load();
    EXPECT_TRUE(again.entries(ScoreTable::kClassicLarge).empty());
    EXPECT_EQ(again.playerName(), "Lan");
}

// A damaged file is moved aside and the tables start empty; the next result is kept again.
TEST(ScoreTable, ADamagedFileIsSetAside) {
    TestResources resources;
    engine::Log::setEnabled(false);
    const std::filesystem::path file = resources.root / "data" / ScoreTable::kFileName;
    for (const char* damaged : {"{\"tables\": {\"level\": [{\"name\": 3}]}}", "{\"name\": 5}", "not json",
                                "{\"tables\": {\"classicSmall\": 4}}"}) {
        for (const auto& entry : std::filesystem::directory_iterator(resources.root / "data"))
            std::filesystem::remove(entry.path());
        std::ofstream(file, std::ios::trunc) << damaged;
        ScoreTable table;
        table.load();
        EXPECT_TRUE(table.entries(ScoreTable::kLevelMode).empty()) << damaged;
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(resources.root / "data"))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
        EXPECT_EQ(aside, 1) << damaged;
        EXPECT_EQ(table.add(ScoreTable::kLevelMode, {"Ann", 1, 5, 1}), 0);
        ScoreTable again;
        again.load();
        EXPECT_EQ(again.entries(ScoreTable::kLevelMode).size(), 1u) << damaged;
    }
    engine::Log::setEnabled(true);
}

// A result whose progress is on its way is shown at once and kept with that progress. Wherever
// the run stops (before the progress is stored, after it, or between), the next start's table
// agrees with the stored progress; a result of the other mode is settled by its own progress.
TEST(ScoreTable, AWaitingResultIsKeptWithItsProgressWhereverTheRunStops) {
    TestResources resources;
    const std::string path = (resources.root / "data" / ScoreTable::kFileName).string();
    const auto fileText = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const UserData before{-1, -1, -1, 0};
    const UserData won{2, 6, 3, 496};
    const UserData classicWon{2, 0, 4, 300};
    ScoreTable table;
    table.load();
    EXPECT_EQ(table.add(ScoreTable::kLevelMode, {"old", 1, 100, 10}), 0);
    const std::string beforeTheSave = fileText();
    EXPECT_EQ(table.addWaiting(ScoreTable::kLevelMode, {"p", 2, 496, 20}, 1, won), 0);
    EXPECT_EQ(table.addWaiting(ScoreTable::kClassicSmall, {"p", 2, 300, 20}, 0, classicWon), 0);
    EXPECT_EQ(names(table, ScoreTable::kLevelMode), (std::vector<std::string>{"p", "old"})) << "shown at once";
    const std::string duringTheSave = fileText();
    EXPECT_NE(duringTheSave.find("\"waiting\""), std::string::npos);

    // The next start, on the file as this run left it, with the progress it finds stored.
    const auto nextStart = [&](const std::string& leftBehind, const UserData& level, const UserData& classic) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << leftBehind;
        ScoreTable next;
        next.settleWaiting([&](int mode, bool) { return mode == 1 ? level : classic; });
        EXPECT_EQ(fileText().find("\"waiting\""), std::string::npos) << "settled when read";
        return std::vector<std::vector<std::string>>{names(next, ScoreTable::kLevelMode),
                                                     names(next, ScoreTable::kClassicSmall)};
    };
    using Tables = std::vector<std::vector<std::string>>;
    EXPECT_EQ(nextStart(beforeTheSave, before, before), (Tables{{"old"}, {}}));
    EXPECT_EQ(nextStart(duringTheSave, before, before), (Tables{{"old"}, {}})) << "stopped before the progress";
    EXPECT_EQ(nextStart(duringTheSave, won, before), (Tables{{"p", "old"}, {}})) << "one mode's progress stored";
    EXPECT_EQ(nextStart(duringTheSave, won, classicWon), (Tables{{"p", "old"}, {"p"}}));

    // The run goes on: the level mode's progress is stored, the classic one's is not.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << duringTheSave;
    table.load();
    table.keepWaiting(1);
    EXPECT_EQ(nextStart(fileText(), before, before), (Tables{{"p", "old"}, {}}));
}

// A result that moves a run's row on shows in its place at once; the earlier row goes from the
// file only with the progress the new one waits for, so a run stopped in between keeps it.
TEST(ScoreTable, AReplacingResultTakesItsRowsPlaceOnlyWithItsProgress) {
    TestResources resources;
    const std::string path = (resources.root / "data" / ScoreTable::kFileName).string();
    ScoreTable table;
    table.load();
    const Entry first{"p", 1, 480, 10};
    table.add(ScoreTable::kLevelMode, first);
    table.add(ScoreTable::kLevelMode, {"other", 4, 300, 5});
    const UserData moved{3, 5, 3, 980};
    EXPECT_EQ(table.replaceWaiting(ScoreTable::kLevelMode, first, {"p", 2, 980, 20}, 1, moved), 0);
    EXPECT_EQ(names(table, ScoreTable::kLevelMode), (std::vector<std::string>{"p", "other"}));
    EXPECT_EQ(table.entries(ScoreTable::kLevelMode).front().level, 2);
    std::string duringTheSave;
    {
        std::ifstream in(path, std::ios::binary);
        duringTheSave.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_NE(duringTheSave.find("\"replaces\""), std::string::npos);

    const struct {
        UserData stored;
        std::vector<long> scores;
    } starts[] = {{{2, 5, 3, 480}, {480, 300}}, {moved, {980, 300}}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.stored.score);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << duringTheSave;
        ScoreTable next;
        next.settleWaiting([&](int, bool) { return start.stored; });
        std::vector<long> scores;
        for (const Entry& e : next.entries(ScoreTable::kLevelMode)) scores.push_back(e.score);
        EXPECT_EQ(scores, start.scores);
    }
    table.keepWaiting(1);
    ScoreTable reread;
    reread.load();
    EXPECT_EQ(reread.entries(ScoreTable::kLevelMode).size(), 2u);
    EXPECT_EQ(reread.entries(ScoreTable::kLevelMode).front().score, 980);
}

// What the player does with the table takes the waiting results along: a new name renames them,
// clearing the table clears them.
TEST(ScoreTable, RenamingAndClearingTakeTheWaitingResultsAlong) {
    TestResources resources;
    ScoreTable table;
    table.load();
    table.addWaiting(ScoreTable::kLevelMode, {"first", 2, 50, 1}, 1, {2, 0, 0, 50});
    table.setPlayerName("Lan", true);
    table.keepWaiting(1);
    EXPECT_EQ(names(table, ScoreTable::kLevelMode), (std::vector<std::string>{"Lan"}));
    table.addWaiting(ScoreTable::kLevelMode, {"Lan", 3, 80, 2}, 1, {3, 0, 0, 80});
    table.clear();
    ScoreTable next;
    next.settleWaiting([](int, bool) { return UserData{3, 0, 0, 80}; });
    EXPECT_TRUE(next.entries(ScoreTable::kLevelMode).empty());
}

}  // namespace
