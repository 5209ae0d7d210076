// The program runs on when the folder that holds the player's data is full or read-only, and
// what is stored there stays as it was. Where this process may mount file systems the folder
// is a real small tmpfs, filled up or remounted read-only; elsewhere a file-size limit stands
// in for the full disk and an unprivileged user for the read-only folder.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/User/UserInfo.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

namespace fs = std::filesystem;

// The program headless for some frames, its player data in the default folder below dataHome.
ProgramRun runProgram(const std::string& dataHome, ProgramRun::Limits limits) {
    limits.environment.push_back("XDG_DATA_HOME=" + dataHome);
    // The log and the cache stay beside it, not in the home folder of whoever runs the tests.
    limits.environment.push_back("XDG_STATE_HOME=" + dataHome + "/state");
    limits.environment.push_back("XDG_CACHE_HOME=" + dataHome + "/cache");
    return ProgramRun::run({"--headless", "--frames", "180"}, limits);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A tmpfs of its own, unmounted at the end; empty when this process may not mount.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const fs::path& at) : m_at(at) {
        fs::create_directories(at);
        m_mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
    }
    ~SmallFileSystem() {
        if (m_mounted) ::umount2(m_at.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    bool remountReadOnly() {
        return ::mount("tmpfs", m_at.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k,mode=0755") == 0;
    }
    // Takes every free block, so the next write finds the disk full.
    void fill() {
        std::FILE* filler = std::fopen((m_at / "filler").c_str(), "wb");
        if (!filler) return;
        const std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
    }

private:
    fs::path m_at;
    bool m_mounted = false;
};

class FullOrReadOnlyDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // Readable by the unprivileged user of the fallback.
        fs::permissions(home.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        folder = home.path() / "quorvel";
    }

    // Stores a player with some progress through the real save path. No language is stored, so
    // the program saves the one it looks up as soon as it starts.
    void storePlayer() {
        fs::create_directories(folder);
        engine::Log::setEnabled(false);
        engine::FileUtils::getInstance()->setWritablePath(folder.string());
        engine::UserDefault::destroyInstance();
        auto user = UserInfo::create();
        user->saveData(1, 14, 3, 2, 5120);
        engine::UserDefault::destroyInstance();
        engine::Log::setEnabled(true);
        stored = readFile(folder / engine::UserDefault::kFileName);
        ASSERT_NE(stored.find("5120"), std::string::npos);
    }

    void expectTheGameWentOnAndTheStoreIsIntact(const ProgramRun& run) {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("run ended after 180 frames"), std::string::npos) << run.output;
        EXPECT_EQ(readFile(folder / engine::UserDefault::kFileName), stored);
        // A write that failed removes its temporary file.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << "left behind: " << entry.path();
    }

    TempDir home;
    fs::path folder;
    std::string stored;
};

}  // namespace

TEST_F(FullOrReadOnlyDisk, AFullDiskKeepsTheStoredPlayerAndTheGameRuns) {
    SmallFileSystem disk(folder);
    storePlayer();
    ProgramRun::Limits limits;
    if (disk.mounted()) {
        disk.fill();
    } else {
        limits.fileSize = 64;  // smaller than any document the game saves
    }
    const ProgramRun run = runProgram(home.path().string(), limits);
    expectTheGameWentOnAndTheStoreIsIntact(run);
    EXPECT_NE(run.output.find("settings not saved"), std::string::npos) << run.output;
    std::printf("full disk simulated by %s\n", disk.mounted() ? "a filled tmpfs" : "a file-size limit");
}

size_t linesStartingWith(const std::string& output, const std::string& start) {
    size_t count = 0;
    for (size_t at = 0; at < output.size();) {
        const size_t end = output.find('\n', at);
        count += output.compare(at, start.size(), start) == 0;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return count;
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// A player whose saves fail is told once per run, on the terminal and on the game screen, and
// why; every later save tries again. Long enough for a game to end and save.
void expectToldOnceAndTriedAgain(const ProgramRun& run, const std::string& why, const std::string& toast) {
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(linesStartingWith(run.output, "quorvel: your progress cannot be saved ("), 1u);
    const size_t line = run.output.find("quorvel: ");
    EXPECT_NE(run.output.find(why + "); the game goes on"), std::string::npos)
        << (line == std::string::npos ? "" : run.output.substr(line, run.output.find('\n', line) - line));
    EXPECT_EQ(occurrences(run.output, "told the player: " + toast), 1u);
    EXPECT_GE(occurrences(run.output, "settings not saved"), 2u) << "every save tries again";
}

ProgramRun playLong(const std::string& dataHome, ProgramRun::Limits limits) {
    limits.environment.push_back("XDG_DATA_HOME=" + dataHome);
    limits.environment.push_back("XDG_STATE_HOME=" + dataHome + "/state");
    limits.environment.push_back("XDG_CACHE_HOME=" + dataHome + "/cache");
    return ProgramRun::run({"--headless", "--autoplay", "--seed", "1", "--frames", "2000"}, limits);
}

// A new player: the language is saved at the start, the first game when it is won.
TEST_F(FullOrReadOnlyDisk, AFullDiskIsToldOnceOnTheTerminalAndInAToast) {
    SmallFileSystem disk(folder);
    ProgramRun::Limits limits;
    if (disk.mounted())
        disk.fill();
    else
        limits.fileSize = 64;
    const ProgramRun run = playLong(home.path().string(), limits);
    expectToldOnceAndTriedAgain(run, "is full", "Your progress cannot be saved: the disk is full.");
    EXPECT_FALSE(fs::exists(folder / engine::UserDefault::kFileName));
}

// A dotfile manager's store: the settings are a link to a file kept elsewhere. It is read, and
// never written through.
TEST_F(FullOrReadOnlyDisk, ALinkedStoreIsToldOnceOnTheTerminalAndInAToast) {
    fs::create_directories(folder);
    const std::string kept = R"({"user_data_quorvel":"{\"enableMusic\":0}"})";
    std::ofstream(home.path() / "kept.json") << kept;
    fs::create_symlink(home.path() / "kept.json", folder / engine::UserDefault::kFileName);
    const ProgramRun run = playLong(home.path().string(), {});
    expectToldOnceAndTriedAgain(run, "is a link, which is never written through",
                                "Your progress cannot be saved: its file is a link.");
    EXPECT_EQ(readFile(home.path() / "kept.json"), kept);
    EXPECT_NE(run.output.find("\"enableMusic\":0"), std::string::npos) << "the link was read";
}

TEST_F(FullOrReadOnlyDisk, AReadOnlyFolderKeepsTheStoredPlayerAndTheGameRuns) {
    SmallFileSystem disk(folder);
    storePlayer();
    ProgramRun::Limits limits;
    const bool readOnlyMount = disk.mounted() && disk.remountReadOnly();
    if (!readOnlyMount) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(folder / engine::UserDefault::kFileName,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        limits.unprivileged = true;
    }
    const ProgramRun run = runProgram(home.path().string(), limits);
    if (!readOnlyMount) fs::permissions(folder, fs::perms::owner_all);
    ASSERT_NE(run.status, ProgramRun::kCannotDropPrivileges) << "cannot run as an unprivileged user";
    expectTheGameWentOnAndTheStoreIsIntact(run);
    EXPECT_NE(run.output.find("settings not saved"), std::string::npos) << run.output;
    std::printf("read-only folder made by %s\n", readOnlyMount ? "a read-only tmpfs" : "permissions");
}
