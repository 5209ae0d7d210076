/*
 * Runs the statistics store and the relaxed-play store against real files in a temporary data
 * directory. A test records something or writes a file by hand, then loads a fresh object from the
 * same directory and compares. The fixture's TestResources member is built before the test body
 * and sets the writable path, so a store belongs in the body, after it. The damage tests also look
 * in the directory itself for copies whose names carry ".corrupt-".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Logic/PlayStatistics.h"
#include "Game/Logic/RelaxedPlay.h"
#include "TestResources.h"
#include "UnreadableFile.h"

namespace {

class PlayStatisticsTest : public ::testing::Test {
protected:
    std::filesystem::path fileOf(const char* name) const { return resources.root / "data" / name; }
    std::string read(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test: the plain file is left out and whatever follows ".corrupt-" is accepted.
    std::vector<std::filesystem::path> asideCopies(const char* name) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(resources.root / "data"))
            if (entry.path().filename().string().rfind(std::string(name) + ".corrupt-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
    // Holds only what is on disk, so a check against it shows that a change was saved and not
    // merely kept in memory.
    static PlayStatistics reloaded() {
        PlayStatistics statistics;
        statistics.load();
        return statistics;
    }

    TestResources resources;
};

TEST_F(PlayStatisticsTest, StreaksBestsAndFastestClearsFollowTheGamesAndSurviveAReload) {
    struct Game {
        int level;
        bool won;
        int score;
        float seconds;
    };
    PlayStatistics statistics;
    statistics.load();
    // Wins on levels 1 and 2 give a streak of 2, the loss on level 3 ends it, and three more wins
    // bring it to 3, with 5 of 6 won. Level 1 improves from 90.5 to 60.25 seconds, while level 2
    // keeps 80 against the later 95.
    for (const Game& g : {Game{1, true, 300, 90.5f}, Game{2, true, 450, 80}, Game{3, false, 120, 40},
                          Game{3, true, 200, 70}, Game{1, true, 310, 60.25f}, Game{2, true, 100, 95}})
        statistics.recordGame(1, false, g.level, g.won, g.score, g.seconds);
    statistics.recordHint(1, false);
    statistics.recordShuffle(0, true);
    // No save is called before this, so the reloaded object passes only if each record call has
    // written the file.
    for (const PlayStatistics& s : {statistics, reloaded()}) {
        const ModeStatistics& level = s.get(1, false);
        EXPECT_EQ(level.played, 6);
        EXPECT_EQ(level.won, 5);
        EXPECT_EQ(level.streak, 3);
        EXPECT_EQ(level.bestStreak, 3);
        EXPECT_EQ(level.bestScore, 450);
        EXPECT_EQ(level.hints, 1);
        EXPECT_EQ(level.shuffles, 0);
        // A lost game sets no time; a slower clear keeps the faster one.
        EXPECT_EQ(level.fastestClear, (std::map<int, float>{{1, 60.25f}, {2, 80.0f}, {3, 70.0f}}));
        EXPECT_EQ(s.get(0, true).shuffles, 1);
        EXPECT_EQ(s.get(0, true).played, 0);
        EXPECT_EQ(s.get(1, true).played, 0);
        EXPECT_EQ(s.get(0, false).played, 0);
    }
}

TEST_F(PlayStatisticsTest, DamagedFilesAreKeptAsideAndPlayStartsAfresh) {
    // The first text does not parse; the other two are valid JSON but not objects.
    for (const char* text : {"{not json", "[1,2]", "\"text\""}) {
        SCOPED_TRACE(text);
        // A copy from the previous round would make the count below 2.
        for (const auto& old : asideCopies(PlayStatistics::kFileName)) std::filesystem::remove(old);
        resources.write(std::string("data/") + PlayStatistics::kFileName, text);
        PlayStatistics statistics;
        statistics.load();
        EXPECT_EQ(statistics.get(1, false).played, 0);
        const auto copies = asideCopies(PlayStatistics::kFileName);
        // Must stop the test on failure, because copies[0] is read next.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(read(copies[0]), text);
        statistics.recordGame(1, false, 1, true, 10, 5);
        EXPECT_EQ(reloaded().get(1, false).won, 1);
    }
}

// Sound members are taken; those of the wrong kind, negative or no numbers are left at zero.
TEST_F(PlayStatisticsTest, WrongMembersAreSkippedOneByOne) {
    // Of the clears only level 1 survives: "x" and "" are no level numbers, "fast" is no number,
    // -1 is negative, 99999999999 does not fit an int and 1e300 does not fit a float.
    resources.write(std::string("data/") + PlayStatistics::kFileName,
                    R"({"levelTimed":{"played":4,"won":"3","streak":-2,"bestScore":1.5,"hints":7,
                        "fastestClear":{"1":12.5,"x":3,"2":"fast","3":-1,"":4,"99999999999":2,"4":1e300}},
                        "classicRelaxed":[1]})");
    const PlayStatistics statistics = reloaded();
    const ModeStatistics& level = statistics.get(1, false);
    EXPECT_EQ(level.played, 4);
    EXPECT_EQ(level.won, 0);
    EXPECT_EQ(level.streak, 0);
    EXPECT_EQ(level.bestScore, 0);
    EXPECT_EQ(level.hints, 7);
    EXPECT_EQ(level.fastestClear, (std::map<int, float>{{1, 12.5f}}));
    EXPECT_EQ(statistics.get(0, true).played, 0);
    // Bad members alone do not make the file damaged, so nothing is set aside.
    EXPECT_TRUE(asideCopies(PlayStatistics::kFileName).empty());
}

TEST_F(PlayStatisticsTest, AFileThatCannotBeReadIsNeverSavedOver) {
    const std::string path = fileOf(PlayStatistics::kFileName).string();
    const std::string kept = R"({"levelTimed":{"played":9}})";
    resources.write(std::string("data/") + PlayStatistics::kFileName, kept);
    {
        // The block destroys the guard and the statistics before the file is read back, so a save
        // made as late as destruction would show too.
        UnreadableFile unreadable(path);
        PlayStatistics statistics;
        statistics.load();
        statistics.recordGame(1, false, 1, true, 10, 5);
        // The game still counts in memory, and gives 1 instead of 10 because the stored 9 could
        // not be loaded.
        EXPECT_EQ(statistics.get(1, false).played, 1);
    }
    EXPECT_EQ(read(path), kept);
    EXPECT_EQ(reloaded().get(1, false).played, 9);
}

TEST_F(PlayStatisticsTest, RelaxedSettingAndProgressAreStoredApart) {
    RelaxedPlay relaxed;
    relaxed.load();
    EXPECT_FALSE(relaxed.isEnabled());
    EXPECT_EQ(relaxed.progress(1).level, -1);
    relaxed.setEnabled(true);
    relaxed.saveProgress(1, {4, 2, 1, 900});
    relaxed.saveProgress(0, {2, 0, 5, 40});
    RelaxedPlay again;
    again.load();
    EXPECT_TRUE(again.isEnabled());
    EXPECT_EQ(again.progress(1).level, 4);
    EXPECT_EQ(again.progress(1).score, 900);
    EXPECT_EQ(again.progress(0).refresh, 5);
    // Cut off in the middle of the object, so the setting and both modes' progress saved above
    // must fall back to their defaults.
    resources.write(std::string("data/") + RelaxedPlay::kFileName, "{\"enabled\":");
    RelaxedPlay damaged;
    damaged.load();
    EXPECT_FALSE(damaged.isEnabled());
    EXPECT_EQ(damaged.progress(1).level, -1);
    EXPECT_EQ(asideCopies(RelaxedPlay::kFileName).size(), 1u);
}

}  // namespace
