// Saves the program cannot read: a FIFO or a folder in place of a file, a file the player may not
// read. The run goes on, nothing waits for ever, and whatever is there is left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/io/UserDefault.h"
#include "plugins/playgames/PlayGames.h"

namespace {

namespace fs = std::filesystem;

class UnreadableSaves : public ::testing::Test {
protected:
    void SetUp() override {
        // Reachable by the unprivileged user; the data folder is open to it for writing, so only
        // the program's own care keeps it from replacing what it cannot read.
        fs::permissions(home.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::all);
    }
    ProgramRun run(ProgramRun::Limits limits = {}) const {
        limits.environment.push_back("XDG_DATA_HOME=" + home.path().string());
        return ProgramRun::run({"--headless", "--frames", "180"}, limits);
    }
    static void expectTheRunEnded(const ProgramRun& run) {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("run ended after 180 frames"), std::string::npos) << run.output;
    }

    TempDir home;
    fs::path folder = home.path() / "quorvel";
    fs::path settings = folder / engine::UserDefault::kFileName;
    fs::path scores = folder / plugins::PlayGames::kFileName;
};

}  // namespace

TEST_F(UnreadableSaves, AFifoOrAFolderInPlaceOfASaveIsRefusedAndLeftAsItIs) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        fs::remove_all(settings);
        fs::remove_all(scores);
        if (fifo) {
            ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);
            ASSERT_EQ(::mkfifo(scores.c_str(), 0644), 0);
        } else {
            fs::create_directory(settings);
            fs::create_directory(scores);
        }
        // Before the change a FIFO held the start-up here for ever.
        const ProgramRun result = run();
        expectTheRunEnded(result);
        EXPECT_NE(result.output.find(settings.string() + " is not a regular file; not read"), std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find("without saving over it"), std::string::npos) << result.output;
        for (const fs::path& path : {settings, scores})
            EXPECT_TRUE(fifo ? fs::is_fifo(path) : fs::is_directory(path)) << path;
    }
}

TEST_F(UnreadableSaves, ASettingsFileThePlayerMayNotReadIsNeitherReplacedNorMovedAside) {
    const std::string stored = R"({"user_data_quorvel":"{\"languageGame\":1}"})";
    std::ofstream(settings) << stored;
    fs::permissions(settings, fs::perms::none);
    ProgramRun::Limits limits;
    limits.unprivileged = true;  // root would read the file anyway
    const ProgramRun result = run(limits);
    ASSERT_NE(result.status, ProgramRun::kCannotDropPrivileges) << "cannot run as an unprivileged user";
    expectTheRunEnded(result);
    EXPECT_NE(result.output.find("cannot be read; this run keeps its settings without saving over it"),
              std::string::npos)
        << result.output;
    fs::permissions(settings, fs::perms::owner_read);
    std::ifstream in(settings, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find(engine::UserDefault::kFileName) == std::string::npos || entry.path() == settings)
            << "no copy, no temporary file: " << name;
    }
}
