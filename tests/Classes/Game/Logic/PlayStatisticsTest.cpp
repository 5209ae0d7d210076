/*
 * Plays out games, hints and shuffles against the statistics, then checks both the live object and
 * a second one that loads the same file, so a count that never reached the disk shows up. The file
 * lives in the data directory under the fixture's resource root, and several tests write it by
 * hand first: damaged, with wrong members, or made unreadable. The later tests follow an ended
 * game through its two steps, endGame and then saveWithProgress, and load with a lookup of the
 * stored progress, which decides whether a waiting game counts.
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
    // Binary mode keeps the bytes as stored, so comparisons with the written text are exact. A
    // file that cannot be opened reads as an empty string.
    std::string read(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // rfind with position 0 can match at the start only, which makes it a prefix test; whatever
    // follows ".corrupt-" is left open. The data directory must exist, or the iterator throws.
    std::vector<std::filesystem::path> asideCopies(const char* name) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(resources.root / "data"))
            if (entry.path().filename().string().rfind(std::string(name) + ".corrupt-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
    // Loads without a progress lookup into a new object, so it sees nothing but what has been
    // written so far.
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
    // The streak runs 1, 2, 0, 1, 2, 3: the lost third game resets it, and the last three wins set
    // the best. Level 1 improves from 90.5 to 60.25, level 2 keeps 80 against 95, and level 3
    // takes 70 because the 40 belongs to the lost game.
    for (const Game& g : {Game{1, true, 300, 90.5f}, Game{2, true, 450, 80}, Game{3, false, 120, 40},
                          Game{3, true, 200, 70}, Game{1, true, 310, 60.25f}, Game{2, true, 100, 95}})
        statistics.recordGame(1, false, g.level, g.won, g.score, g.seconds);
    statistics.recordHint(1, false);
    statistics.recordShuffle(0, true);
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
    // The first text does not parse at all; the other two are valid JSON but not an object.
    for (const char* text : {"{not json", "[1,2]", "\"text\""}) {
        SCOPED_TRACE(text);
        // Copies from the previous round would otherwise add to the count of one expected below.
        for (const auto& old : asideCopies(PlayStatistics::kFileName)) std::filesystem::remove(old);
        resources.write(std::string("data/") + PlayStatistics::kFileName, text);
        PlayStatistics statistics;
        statistics.load();
        EXPECT_EQ(statistics.get(1, false).played, 0);
        const auto copies = asideCopies(PlayStatistics::kFileName);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(read(copies[0]), text);
        statistics.recordGame(1, false, 1, true, 10, 5);
        EXPECT_EQ(reloaded().get(1, false).won, 1);
    }
}

// Sound members are taken; those of the wrong kind, negative or no numbers are left at zero.
TEST_F(PlayStatisticsTest, WrongMembersAreSkippedOneByOne) {
    // In fastestClear only "1" has both a usable key and a usable time: "x" and "" are no numbers,
    // 99999999999 does not fit an int, "fast" is text, -1 is negative and 1e300 is beyond a float.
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
    // Wrong members alone do not make the whole file count as damaged.
    EXPECT_TRUE(asideCopies(PlayStatistics::kFileName).empty());
}

TEST_F(PlayStatisticsTest, AFileThatCannotBeReadIsNeverSavedOver) {
    const std::string path = fileOf(PlayStatistics::kFileName).string();
    const std::string kept = R"({"levelTimed":{"played":9}})";
    resources.write(std::string("data/") + PlayStatistics::kFileName, kept);
    {
        // The inner scope ends before the file is read again below, where its content must be
        // available for comparison.
        UnreadableFile unreadable(path);
        PlayStatistics statistics;
        statistics.load();
        statistics.recordGame(1, false, 1, true, 10, 5);
        // Counts 1 rather than 10: the stored nine games are unknown to this run, which is why
        // saving its own count would lose them.
        EXPECT_EQ(statistics.get(1, false).played, 1);
    }
    EXPECT_EQ(read(path), kept);
    EXPECT_EQ(reloaded().get(1, false).played, 9);
}

TEST_F(PlayStatisticsTest, RelaxedSettingAndProgressAreStoredApart) {
    RelaxedPlay relaxed;
    relaxed.load();
    EXPECT_FALSE(relaxed.isEnabled());
    // Level -1 means that no progress is stored for the mode.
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
    // Cut off after the colon, so neither the setting nor the progress saved above can be
    // recovered from it.
    resources.write(std::string("data/") + RelaxedPlay::kFileName, "{\"enabled\":");
    RelaxedPlay damaged;
    damaged.load();
    EXPECT_FALSE(damaged.isEnabled());
    EXPECT_EQ(damaged.progress(1).level, -1);
    EXPECT_EQ(asideCopies(RelaxedPlay::kFileName).size(), 1u);
}

// A won game reaches the statistics file with the progress it leads to. Wherever the run stops
// (before the progress is written, after it, or between), the next run's statistics agree
// with the stored progress.
TEST_F(PlayStatisticsTest, AnEndedGameIsKeptWithItsProgressWhereverTheRunStops) {
    const UserData before{-1, -1, -1, 0};
    const UserData after{2, 6, 3, 496};
    const EndedGame win{1, false, 1, true, 496, 23.0f};
    const std::string path = fileOf(PlayStatistics::kFileName).string();
    // The next run, on the statistics file as this run left it when it stopped.
    const auto nextRun = [&](const std::string& leftBehind, const UserData& stored) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << leftBehind;
        PlayStatistics statistics;
        statistics.load([&stored](int mode, bool relaxed) { return mode == 1 && !relaxed ? stored : UserData{}; });
        return statistics.get(1, false).won;
    };

    PlayStatistics statistics;
    statistics.load();
    statistics.recordHint(1, false);
    statistics.endGame(win);
    EXPECT_EQ(statistics.get(1, false).won, 1) << "this run counts it at once";
    const std::string beforeTheSave = read(path);

    std::string duringTheSave;
    // The callback stands where the progress is written, so reading the file inside it captures
    // the state between the two writes. Returning true reports the progress as kept.
    statistics.saveWithProgress(1, false, after, [&] {
        duringTheSave = read(path);
        return true;
    });
    EXPECT_EQ(statistics.get(1, false).won, 1);
    const std::string afterTheSave = read(path);
    EXPECT_EQ(afterTheSave.find("waiting"), std::string::npos);

    EXPECT_EQ(nextRun(beforeTheSave, before), 0);
    // The same bytes serve here and in the next check; the stored progress alone decides whether
    // the waiting win counts.
    EXPECT_EQ(nextRun(duringTheSave, before), 0) << "stopped before the progress was written";
    EXPECT_EQ(nextRun(duringTheSave, after), 1) << "stopped after the progress was written";
    // Looks at the file as the load in the line before left it, so it has to follow that call
    // directly.
    EXPECT_EQ(read(path).find("waiting"), std::string::npos) << "settled when read";
    EXPECT_EQ(nextRun(afterTheSave, after), 1);
    EXPECT_EQ(reloaded().get(1, false).hints, 1);
}

// A game that ended but was left before its save is in neither the progress nor the statistics.
TEST_F(PlayStatisticsTest, AnEndedGameLeftBeforeItsSaveIsNotCounted) {
    PlayStatistics statistics;
    statistics.load();
    statistics.endGame({0, false, 1, true, 300, 50});
    statistics.forgetUnsavedGames();
    EXPECT_EQ(statistics.get(0, false).played, 0);
    statistics.endGame({0, false, 1, false, 100, 50});
    statistics.saveWithProgress(0, false, {1, 0, 4, 100}, [] { return true; });
    // Had the forgotten win stayed, this would be 2 played and 1 won.
    EXPECT_EQ(reloaded().get(0, false).played, 1);
    EXPECT_EQ(reloaded().get(0, false).won, 0);
}

// A progress that cannot be kept leaves its game waiting; the next one of the mode that is kept
// holds both games.
TEST_F(PlayStatisticsTest, AGameWhoseProgressWasNotKeptWaitsForTheNextKeptProgress) {
    PlayStatistics statistics;
    statistics.load();
    statistics.endGame({0, false, 1, true, 300, 50});
    // Returning false reports that the progress was not kept.
    statistics.saveWithProgress(0, false, {2, 0, 4, 300}, [] { return false; });
    const auto storedIs = [](const UserData& progress) {
        // Captures the progress by value, since the returned lambda outlives the argument.
        return [progress](int mode, bool relaxed) { return mode == 0 && !relaxed ? progress : UserData{}; };
    };
    {
        PlayStatistics next;
        next.load(storedIs({-1, -1, -1, 0}));
        EXPECT_EQ(next.get(0, false).played, 0);
    }
    // The run goes on: the next won game's progress is kept.
    statistics.endGame({0, false, 2, true, 350, 40});
    // The score 650 is 300 from the waiting game plus 350 from this one, so this progress covers
    // both.
    statistics.saveWithProgress(0, false, {3, 0, 5, 650}, [] { return true; });
    EXPECT_EQ(statistics.get(0, false).won, 2);
    PlayStatistics next;
    next.load(storedIs({3, 0, 5, 650}));
    EXPECT_EQ(next.get(0, false).won, 2);
    EXPECT_EQ(next.get(0, false).bestScore, 350);
}

}  // namespace
