/*
 * Runs the PlayGames service on a temporary folder and a clock that the tests move by hand, and
 * checks the callbacks it makes. Requests are answered through the listener in a later frame, so a
 * test gives its commands, lets answers() draw frames, and compares the lines that Recorder wrote,
 * in order. The service, the Director and the log switch are shared by the whole process, so the
 * fixture resets them around each test. Calling reset() and then init() plays the next start of
 * the game, with the scores coming from the stored file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "UnreadableStoredFile.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "plugins/playgames/PlayGames.h"
#include "plugins/playgames/PlayGamesListener.h"

namespace {

using plugins::PlayGames;

// Writes every callback as one line: its name and its arguments.
class Recorder : public plugins::PlayGamesListener {
public:
    std::vector<std::string> calls;

    void onConnectionStatusChanged(int status) override { add("status", status); }
    void onScoreSubmitted(const std::string& board, long score, bool all, bool week, bool day) override {
        add("submitted", board, score, all, week, day);
    }
    void onMyScore(const std::string& board, int span, int collection, long score) override {
        add("myScore", board, span, collection, score);
    }
    void onMyScoreError(const std::string& board, int span, int collection, int code, const std::string&) override {
        add("myScoreError", board, span, collection, code);
    }
    void onPlayerCenteredScores(const std::string& board, int, int, const std::string& json) override {
        add("centered", board, json);
    }
    void onPlayerCenteredScoresError(const std::string& board, int, int, int code, const std::string&) override {
        add("centeredError", board, code);
    }
    void onIncrementalAchievementUnlocked(const std::string& name) override { add("incrementalUnlocked", name); }
    // This callback has an int and a double form. They are recorded under different names, stepInt
    // and step, so that a test can see which one answered; setInt and set do the same.
    void onIncrementalAchievementStep(const std::string& name, int step) override { add("stepInt", name, step); }
    void onIncrementalAchievementStepError(const std::string& name, int steps, int code, const std::string&) override {
        add("stepIntError", name, steps, code);
    }
    void onAchievementUnlocked(const std::string& name, bool newly) override { add("unlocked", name, newly); }
    void onAchievementUnlockError(const std::string& name, int code, const std::string&) override {
        add("unlockError", name, code);
    }
    void onAchievementsLoaded(bool force, const std::string& json) override { add("loaded", force, json); }
    void onSetSteps(const std::string& name, int steps) override { add("setInt", name, steps); }
    void onSetStepsError(const std::string& name, int steps, int code, const std::string&) override {
        add("setIntError", name, steps, code);
    }
    void onReveal(const std::string& name) override { add("reveal", name); }
    void onRevealError(const std::string& name, int code, const std::string&) override {
        add("revealError", name, code);
    }
    void onGameData(const std::string& action, const std::string& name, const std::string& data,
                    const std::string& error) override {
        add("gameData", action, name, data, error);
    }
    void onSaveGameData(bool success, const std::string& error) override { add("saved", success, error); }
    void onLoadGameData(const plugins::GameDataRecord* record, const std::string& error) override {
        if (record)
            add("loadedGame", record->name, record->data, record->timestamp);
        else
            add("loadedGame", "none", error);
    }
    void onGameDataNames(const std::vector<std::string>& names, const std::string& error) override {
        std::string all;
        for (const auto& name : names) all += name + ";";
        add("names", all, error);
    }
    void onIncrementalAchievementStep(const std::string& name, double step) override { add("step", name, step); }
    void onIncrementalAchievementStepError(const std::string& name, double steps, int code,
                                           const std::string&) override {
        add("stepError", name, steps, code);
    }
    void onSetSteps(const std::string& name, double steps) override { add("set", name, steps); }
    void onSetStepsError(const std::string& name, double steps, int code, const std::string&) override {
        add("setError", name, steps, code);
    }

private:
    static std::string text(const std::string& value) { return value; }
    static std::string text(const char* value) { return value; }
    static std::string text(bool value) { return value ? "1" : "0"; }
    // Tenths keep a double apart from an int in the record: 1.5 becomes 15/10 and 50.0 becomes
    // 500/10. Anything past the first decimal is cut off.
    static std::string text(double value) { return std::to_string(static_cast<int>(value * 10)) + "/10"; }
    template <typename T>
    static std::string text(T value) {
        return std::to_string(value);
    }
    // The fold puts one space before each value, even an empty one. That is why expected lines can
    // end in a space, as in "saved 1 ", or have two in a row where empty data stands between two
    // values.
    template <typename... T>
    void add(const char* name, const T&... values) {
        std::string line = name;
        ((line += ' ', line += text(values)), ...);
        calls.push_back(line);
    }
};

class PlayGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEnabled(false);
        // mkdtemp() replaces the six X's inside the string itself, so it needs a writable buffer.
        // Each test gets a folder of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-playgames-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::FileUtils::getInstance()->setWritablePath(folder.string());
        engine::Director::destroyInstance();
        service().reset();
        service().setClock([this] { return clock; });
        service().setListener(&recorder);
    }
    // The listener is taken out first, since the recorder is a member of the fixture and dies with
    // it, while the service lives on.
    void TearDown() override {
        service().setListener(nullptr);
        service().reset();
        engine::Director::destroyInstance();
        std::filesystem::remove_all(folder);
        engine::Log::setEnabled(true);
    }
    static PlayGames& service() { return PlayGames::getInstance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->drawScene();
    }
    // Draws two frames, because answers posted before the first frame arrive only in the second,
    // then hands over the lines and leaves the recorder empty for the next round. The clear() is
    // needed since a moved-from vector has no promised content.
    std::vector<std::string> answers() {
        frames(2);
        auto calls = std::move(recorder.calls);
        recorder.calls.clear();
        return calls;
    }

    std::filesystem::path folder;
    Recorder recorder;
    int64_t clock = 1700000000;
};

TEST_F(PlayGamesTest, SignInAnswersInALaterFrame) {
    service().init();
    EXPECT_TRUE(service().isSignedIn());
    EXPECT_TRUE(recorder.calls.empty());
    frames(1);
    // Posted before the first frame: the frame that was running when it was posted is frame 0.
    EXPECT_TRUE(recorder.calls.empty());
    frames(1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"status 1000"});
    EXPECT_EQ(service().getPlayerId(), "local_player");
    EXPECT_EQ(service().getAccountField("display_name"), "Local Player");

    // A command given during a frame is answered in the next one, not the same one.
    recorder.calls.clear();
    int target = 0;
    // The scheduler runs the callback from within drawScene(), so signOut() is called while a
    // frame is under way, unlike init() above, which was called between frames.
    engine::Director::getInstance()->getScheduler()->schedule([](float) { PlayGames::getInstance().signOut(); },
                                                              &target, 0.0f, 0, 0.0f, false, "once");
    frames(1);
    EXPECT_TRUE(recorder.calls.empty());
    frames(1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"status 1001"});
    EXPECT_EQ(service().getPlayerId(), "");
}

// The three flags stand for a high of all time, of the week and of the day. 500 is the first score
// and takes all three. Two days later 300 is a high for the day only, and the same 300 again is
// none, since a tie does not count. Eight days on, 500 and 300 are both older than a week, so 400
// is a high for week and day, but not of all time.
TEST_F(PlayGamesTest, LeaderboardHighsComeFromTheStoredScores) {
    service().init();
    answers();
    service().submitScore("board", 500);
    clock += 2 * 24 * 3600;
    service().submitScore("board", 300);
    service().submitScore("board", 300);
    clock += 8 * 24 * 3600;
    service().submitScore("board", 400);
    service().submitScore("board", 0);
    EXPECT_EQ(answers(), (std::vector<std::string>{"submitted board 500 1 1 1", "submitted board 300 0 0 1",
                                                   "submitted board 300 0 0 0", "submitted board 400 0 1 1",
                                                   "submitted board 0 0 0 0"}));

    // The file keeps them for the next run.
    service().reset();
    // The clock and the listener outlast reset(): the answers still reach the recorder, and the
    // daily high is still reckoned from the test's clock, or 400 would not be found.
    service().init();
    service().getMyScore("board", PlayGames::kAllTime, 0);
    service().getMyScore("board", PlayGames::kDaily, 0);
    service().getMyScore("other", PlayGames::kAllTime, 0);
    service().getPlayerCenteredScores("board", PlayGames::kWeekly, 2, 3);
    EXPECT_EQ(
        answers(),
        (std::vector<std::string>{
            "status 1000", "myScore board 2 0 500", "myScore board 0 0 400", "myScoreError other 2 0 4004",
            R"(centered board [{"rank":1,"playerId":"local_player","displayName":"Local Player","score":400}])"}));
}

// The daily scores rise from 101 to 130, so the newest is the best of the week. The first score,
// 900, is 30 days old at the end and stays only as the best of all time.
TEST_F(PlayGamesTest, ScoresOlderThanAWeekAreDroppedButTheBestStays) {
    service().init();
    answers();
    service().submitScore("board", 900);
    for (int day = 1; day <= 30; ++day) {
        clock += 24 * 3600;
        service().submitScore("board", 100 + day);
    }
    std::ifstream file(folder / "PlayGames.json");
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t entries = 0;
    // The closing quote in the search text keeps the key of the list, "scores", from being
    // counted.
    for (size_t at = stored.find("\"score\""); at != std::string::npos; at = stored.find("\"score\"", at + 1))
        ++entries;
    // The best of all time and the last nine days' scores (today's and the eight before).
    EXPECT_EQ(entries, 10u);

    service().getMyScore("board", PlayGames::kAllTime, 0);
    service().getMyScore("board", PlayGames::kWeekly, 0);
    const std::vector<std::string> calls = answers();
    EXPECT_EQ(calls.back(), "myScore board 1 0 130");
    EXPECT_EQ(calls[calls.size() - 2], "myScore board 2 0 900");
}

// The second 900 for classic only ties with the first, so it is dropped once it is old. Of the
// untagged 1001 to 1012, those of days 4 to 12 remain. 60 is worse than the 70 of the same tag,
// but it is from the last day and stays for its age.
TEST_F(PlayGamesTest, TaggedScoresAreReadBackAtOnceAndEachTagKeepsItsBest) {
    service().init();
    answers();
    service().submitScore("board", 900, "classic");
    service().submitScore("board", 70, "level");
    service().submitScore("board", 900, "classic");
    for (int day = 1; day <= 12; ++day) {
        clock += 24 * 3600;
        service().submitScore("board", 1000 + day);
    }
    service().submitScore("board", 60, "level");
    // The tag does not split the highs: 60 is no high of the leaderboard.
    EXPECT_EQ(answers().back(), "submitted board 60 0 0 0");

    service().reset();
    std::vector<std::string> kept;
    // localScores() returns its list directly, with no frame drawn and no init() after the reset.
    // Times are written as whole days since the start of the test, so 1004@4 was submitted four
    // days in.
    for (const plugins::LocalScore& entry : service().localScores("board"))
        kept.push_back(std::to_string(entry.score) + "@" + std::to_string((entry.time - 1700000000) / (24 * 3600)) +
                       ":" + entry.tag);
    // Each tag's first best of all time, and every score of the last nine days; untagged
    // scores are a group of their own, whose best is the latest here.
    EXPECT_EQ(kept,
              (std::vector<std::string>{"900@0:classic", "70@0:level", "1004@4:", "1005@5:", "1006@6:", "1007@7:",
                                        "1008@8:", "1009@9:", "1010@10:", "1011@11:", "1012@12:", "60@12:level"}));
    EXPECT_TRUE(service().localScores("other").empty());
}

// The argument type picks the callback: 10.0 is answered by step, 95 by stepInt. The increments
// add up to 105 and are held at 100, where the achievement unlocks. Progress answers carry the new
// total, error answers the steps that were asked for. An unknown name gives code 8, and steps on a
// standard achievement give 3002.
TEST_F(PlayGamesTest, AchievementsAndTheirErrors) {
    service().init();
    answers();
    service().unlockAchievement("craftsman");
    service().unlockAchievement("craftsman");
    service().unlockAchievement("nothing");
    service().incrementAchievement("incremental", 10.0);
    service().incrementAchievement("incremental", 95);
    service().setAchievementSteps("hidden_incremental", 50.0);
    service().setAchievementSteps("incremental", 20);
    service().incrementAchievement("craftsman", 1.5);
    service().incrementAchievement("craftsman", 2);
    service().setAchievementSteps("hidden", 3.0);
    service().setAchievementSteps("hidden", 3);
    service().revealAchievement("hidden");
    service().revealAchievement("secret");
    EXPECT_EQ(answers(),
              (std::vector<std::string>{
                  "unlocked craftsman 1", "unlocked craftsman 0", "unlockError nothing 8", "step incremental 100/10",
                  "stepInt incremental 100", "incrementalUnlocked incremental", "set hidden_incremental 500/10",
                  "setInt incremental 20", "stepError craftsman 15/10 3002", "stepIntError craftsman 2 3002",
                  "setError hidden 30/10 3002", "setIntError hidden 3 3002", "reveal hidden", "revealError secret 8"}));
    service().loadAchievements(true);
    const auto loaded = answers();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NE(loaded[0].find(R"({"name":"craftsman","type":"standard","state":"unlocked"})"), std::string::npos);
    EXPECT_NE(loaded[0].find(R"("name":"hidden","type":"standard","state":"revealed")"), std::string::npos);
    EXPECT_NE(loaded[0].find(R"("name":"hidden_incremental","type":"incremental","state":"hidden","steps":50.0)"),
              std::string::npos);
}

// Signed out, each request here but submitScore() answers with an error; the score gets no
// callback at all. A save or load is answered twice, by its own callback and by onGameData().
TEST_F(PlayGamesTest, SavedGamesAndSignedOutRequests) {
    service().saveGameData("slot", "x");
    service().loadGameData("slot");
    service().requestGameDataNames();
    service().submitScore("board", 10);
    service().getMyScore("board", 2, 0);
    service().getPlayerCenteredScores("board", 2, 2, 3);
    service().unlockAchievement("craftsman");
    EXPECT_EQ(answers(), (std::vector<std::string>{"saved 0 not signed in", "gameData save slot x not signed in",
                                                   "loadedGame none not signed in", "gameData load slot  not signed in",
                                                   "names  not signed in", "myScoreError board 2 0 4",
                                                   "centeredError board 4", "unlockError craftsman 4"}));
    service().init();
    service().saveGameData("slot", "{\"level\":3}");
    service().saveGameData("second", "");
    service().loadGameData("slot");
    service().loadGameData("missing");
    service().requestGameDataNames();
    EXPECT_EQ(answers(), (std::vector<std::string>{
                             "status 1000", "saved 1 ", "gameData save slot {\"level\":3} ", "saved 1 ",
                             "gameData save second  ", "loadedGame slot {\"level\":3} 1700000000",
                             "gameData load slot {\"level\":3} ", "loadedGame none no saved game named missing",
                             "gameData load missing  no saved game named missing", "names slot;second; "}));
}

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file beside the store whose name starts with prefix, by name, with its content.
std::map<std::string, std::string> filesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // rfind() from position 0 can match only at the start, so this asks for a prefix. Entries
        // that are not regular files are listed too, with empty content.
        if (name.rfind(prefix, 0) == 0) files[name] = entry.is_regular_file() ? contentOf(entry.path()) : "";
    }
    return files;
}

TEST_F(PlayGamesTest, DamagedFilesAreKeptAsideNeverOverAnEarlierCopyAndTheServiceStartsAfresh) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The texts fail in different ways: broken syntax, a wrong type at some level, very deep
    // nesting, or a number out of range. 1e308, for instance, is a valid double but far beyond a
    // 64-bit integer. One bad value condemns the whole file: sound scores beside it are not taken
    // over, so the query below finds no score and answers 4004.
    const std::vector<std::string> damaged = {
        "{broken",
        "[1, 2]",
        std::string(1'000'000, '[') + std::string(1'000'000, ']'),
        R"({"leaderboards": {"board": {"scores": [{"score": 1, "time": 0}]}}, "x": )" + deep + "}",
        R"({"leaderboards": 5})",
        R"({"leaderboards": {"board": {"scores": [{"score": 1e308, "time": 0}]}}})",
        R"({"leaderboards": {"board": {"scores": [7]}}})",
        R"({"leaderboards": {"board": {"scores": [{"score": 1, "time": 0, "tag": 1}]}}})",
        // Kept as infinity it would be written out as no JSON at all.
        R"({"unknown": 2e308, "leaderboards": {"board": {"scores": [{"score": 1, "time": 0}]}}})",
        R"({"achievements": {"craftsman": {"unlocked": "yes"}}})",
        R"({"savedGames": {"slot": {"data": "x", "timestamp": 1e12}}})",
    };
    const std::string prefix = std::string(PlayGames::kFileName) + ".corrupt-";
    std::vector<std::string> kept;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 80));
        // The unnamed stream is closed at the end of the statement, so the whole text is in the
        // file before init() loads it.
        std::ofstream(folder / PlayGames::kFileName, std::ios::binary) << text;
        service().reset();
        LogCapture log;
        service().init();
        service().getMyScore("board", PlayGames::kAllTime, 0);
        EXPECT_EQ(answers(), (std::vector<std::string>{"status 1000", "myScoreError board 2 0 4004"}));
        // The damaged file is moved, not copied: nothing is left under the store's own name, and
        // signing in and asking for a score write no new file.
        EXPECT_FALSE(std::filesystem::exists(folder / PlayGames::kFileName));
        int lines = 0;
        for (const std::string& line : log.messages()) lines += line.find(prefix) != std::string::npos;
        EXPECT_EQ(lines, 1) << "one line names the copy";
        kept.push_back(text);
        // The clock does not move in this loop, so it cannot keep the names of the copies apart.
        // Contents are compared sorted, so the check does not depend on how the copies are named.
        std::vector<std::string> copies;
        for (const auto& [name, content] : filesStartingWith(folder, prefix)) copies.push_back(content);
        std::sort(copies.begin(), copies.end());
        std::vector<std::string> expected = kept;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(copies, expected) << "each damaged file is kept whole, none over another";
    }
    // The store is empty after the last damaged file, so 5 is a high in all three spans, and the
    // file written now can be read at the next start.
    service().submitScore("board", 5);
    EXPECT_EQ(answers(), std::vector<std::string>{"submitted board 5 1 1 1"});
    service().reset();
    service().init();
    service().getMyScore("board", PlayGames::kAllTime, 0);
    EXPECT_EQ(answers(), (std::vector<std::string>{"status 1000", "myScore board 2 0 5"}));
}

TEST_F(PlayGamesTest, AFileThatCannotBeReadIsNeverSavedOver) {
    const std::string scores = R"({"leaderboards": {"board": {"scores": [{"score": 40, "time": 1700000000}]}}})";
    forEachUnreadableStoredFile(folder / PlayGames::kFileName, scores, [&] {
        service().reset();
        service().init();
        // The stored 40 has the same time and would beat 5, so the flags 1 1 1 show that the run
        // began without the scores in the file.
        service().submitScore("board", 5);
        service().unlockAchievement("craftsman");
        service().saveGameData("slot", "x");
        EXPECT_EQ(answers(), (std::vector<std::string>{"status 1000", "submitted board 5 1 1 1", "unlocked craftsman 1",
                                                       "saved 1 ", "gameData save slot x "}))
            << "the run goes on with its scores in memory";
        // The prefix also takes in longer names that begin with the store's own, such as copies
        // and temporary files, so a count of 1 leaves room for the stored file alone.
        EXPECT_EQ(filesStartingWith(folder, PlayGames::kFileName).size(), 1u) << "no copy, no temporary file";
    });
}

// A leftover is known by its whole name: the store's name, then .tmp- and six characters. Seven
// characters, or another file's name in front, do not match, and those files stay.
TEST_F(PlayGamesTest, TemporaryFilesOfKilledSavesAreRemovedAtLoad) {
    const std::vector<std::string> leftovers = {"PlayGames.json.tmp-a1B2c3", "PlayGames.json.tmp-XXXXXX"};
    const std::vector<std::string> others = {"PlayGames.json.tmp-1234567", "Other.json.tmp-a1B2c3"};
    for (const auto& name : leftovers) std::ofstream(folder / name) << "{";
    for (const auto& name : others) std::ofstream(folder / name) << "{";
    std::ofstream(folder / PlayGames::kFileName)
        << R"({"leaderboards": {"board": {"scores": [{"score": 9, "time": 1}]}}})";
    service().init();
    service().getMyScore("board", PlayGames::kAllTime, 0);
    EXPECT_EQ(answers(), (std::vector<std::string>{"status 1000", "myScore board 2 0 9"}));
    for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

}  // namespace
