/*
 * Drives the listener through the plugin's singleton and judges it by the text it logs. SetUp
 * sends the log to a file in a fresh temporary folder and attaches the listener to a reset plugin.
 * A test makes a request, draws two frames, then compares messages() with the exact lines
 * expected; as messages() returns just what was added since its previous call, each comparison
 * covers one step. The game data callbacks are called directly and need no frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildSettings.h"
#include "Engine/PlayServices/PlayServicesListener.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "plugins/playgames/PlayGames.h"

namespace {

class PlayServicesListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-services-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs a mutable buffer
        // that ends in them.
        folder = mkdtemp(pattern.data());
        engine::FileUtils::getInstance()->setWritablePath(folder.string());
        engine::Director::destroyInstance();
        engine::Log::setEnabled(true);
        ASSERT_TRUE(engine::Log::setFile((folder / "log.txt").string()));
        plugins::PlayGames::getInstance().reset();
        plugins::PlayGames::getInstance().setListener(PlayServicesListener::getInstance());
    }
    void TearDown() override {
        // Detached before the reset, so that nothing the reset does can reach the listener.
        plugins::PlayGames::getInstance().setListener(nullptr);
        plugins::PlayGames::getInstance().reset();
        engine::Director::destroyInstance();
        std::filesystem::remove_all(folder);
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->drawScene();
    }
    // The messages of the log lines written since the last call.
    std::vector<std::string> messages() {
        std::ifstream in(folder / "log.txt");
        std::vector<std::string> lines;
        std::string line;
        size_t index = 0;
        while (std::getline(in, line)) {
            // index counts lines from the top of the file and seen is the total at the last call:
            // after a call that found 5 lines, the next one skips indexes 0 to 4.
            if (index++ < seen) continue;
            const size_t start = line.find("(): ");
            // The marker is four characters long, so start + 4 is where the message begins; a line
            // without it is kept whole.
            lines.push_back(start == std::string::npos ? line : line.substr(start + 4));
        }
        seen = index;
        return lines;
    }

    std::filesystem::path folder;
    size_t seen = 0;
};

TEST_F(PlayServicesListenerTest, SignInReportsThePlayerAndConnectTogglesIt) {
    auto* listener = PlayServicesListener::getInstance();
    listener->connect();
    frames(2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"signin google play", "connection status change: 1000",
                                                    "Connection status: 1000. Is Connected: 1",
                                                    "local_player:'local(Local Player)'", "SignOut"}));
    listener->connect();
    // Checked before any frame is drawn: the second connect() signs out at once, while its log
    // lines are read after the frames.
    EXPECT_FALSE(plugins::PlayGames::getInstance().isSignedIn());
    frames(2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"connection status change: 1001",
                                                    "Connection status: 1001. Is Connected: 0", "SignIn"}));
}

TEST_F(PlayServicesListenerTest, ScoreOfZeroIsStillSubmitted) {
    plugins::PlayGames::getInstance().init();
    frames(2);
    // Discards the sign-in lines, so that the next call returns the score's lines alone.
    messages();
    PlayServicesListener::getInstance()->send_score(0);
    frames(2);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{std::string("on score 0 submitted to leaderboard:") + QUORVEL_LEADERBOARD_ID,
                                        "all time hi 1", "weekly hi 1", "daily hi 1"}));
}

TEST_F(PlayServicesListenerTest, GameDataCallbacksOnlyLog) {
    auto* listener = PlayServicesListener::getInstance();
    listener->onGameData("load", "slot", "data", "broken");
    listener->onGameData("load", "slot", "data", "");
    listener->onGameData("save", "slot", "data", "");
    listener->onGameData("merge", "slot", "data", "");
    // A null record adds no line, not even its error text: "none" appears nowhere in the expected
    // list.
    listener->onLoadGameData(nullptr, "none");
    plugins::GameDataRecord record{"slot", "v", "desk", 42};
    listener->onLoadGameData(&record, "");
    listener->onGameDataNames({"a", "b"}, "");
    // With an error the begin line is still logged, but the error line then replaces both the
    // names and the end line.
    listener->onGameDataNames({"a"}, "offline");
    listener->onIncrementalAchievementStep("incremental", 20.0);
    listener->onIncrementalAchievementStep("incremental", 20);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "game data failed:broken", "load game data, slot : data", "save game data, slot : data",
                  "unknow game data action: merge", "name:slot, device:desk, timestamp:42, e:", "name:slot, v:v",
                  "name:slot, device:desk, timestamp:42, e:", "game data names begin", "a", "b", "game data names end",
                  "game data names begin", "game data names, e:offline", "incremental achievent incremental step: 20.0",
                  "incremental achievent incremental step: 20"}));
}

}  // namespace
