// The player's data survives the program being killed at any moment of a save. A child
// process saves the player document again and again through the real save path (UserInfo
// into the settings store); it is killed with SIGKILL at a random moment, hundreds of times.
// After every kill the stored document must parse and hold the state before or after the
// save that was cut off.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "Engine/User/UserInfo.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

constexpr int kKills = 300;

// The state of save number n; the score tells which save a stored document comes from.
void setState(UserInfo& user, int n) {
    user.classic.score = n;
    user.classic.level = n % 97;
    user.level.score = n * 3;
    user.level.hint = n % 7;
    user.languageGame = n % 2;
    // A long field, so a save takes more than one write and a torn file would show.
    user.localDate = std::string(static_cast<size_t>(2000 + n % 500), static_cast<char>('a' + n % 26));
}

bool isState(const UserInfo& user, int n) {
    return user.classic.score == n && user.classic.level == n % 97 && user.level.score == n * 3 &&
           user.level.hint == n % 7 && user.languageGame == n % 2 &&
           user.localDate == std::string(static_cast<size_t>(2000 + n % 500), static_cast<char>('a' + n % 26));
}

void report(int fd, char what, int n) {
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%c %d\n", what, n);
    (void)!::write(fd, line, static_cast<size_t>(length));
}

// Runs in the child: continues from the stored state, saving forever. Never returns.
[[noreturn]] void saveForever(const std::string& folder, int fd) {
    engine::Log::setEnabled(false);
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::UserDefault::destroyInstance();
    auto user = UserInfo::create();
    user->setLocalData();
    for (int n = user->classic.score + 1;; ++n) {
        setState(*user, n);
        report(fd, 'S', n);
        user->saveUserData();
        report(fd, 'D', n);
    }
}

struct Progress {
    int lastStarted = -1;
    int lastDone = -1;
};

Progress readReports(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    Progress progress;
    std::istringstream lines(text);
    char what;
    int number;
    while (lines >> what >> number) (what == 'S' ? progress.lastStarted : progress.lastDone) = number;
    return progress;
}

// Waits for the child's first report, so the kill falls while it saves, not while it starts.
bool waitForFirstReport(int fd, std::string& early) {
    char c;
    while (::read(fd, &c, 1) == 1) {
        early.push_back(c);
        if (c == '\n') return true;
    }
    return false;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(CrashSafeSave, EveryKillLeavesTheStateBeforeOrAfterTheInterruptedSave) {
    TempDir dir;
    const std::string folder = dir.path().string() + "/";
    const std::string storeFile = folder + engine::UserDefault::kFileName;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);

    int stored = 0;  // no save yet: the loaded score is 0
    int survived = 0;
    int cutMidSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            saveForever(folder, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::string early;
        ASSERT_TRUE(waitForFirstReport(pipeFds[0], early));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        Progress progress = readReports(pipeFds[0]);
        ::close(pipeFds[0]);
        std::istringstream first(early);
        char what;
        int number;
        first >> what >> number;
        if (progress.lastStarted < 0) progress.lastStarted = number;

        if (!std::filesystem::exists(storeFile)) {
            // Only before the very first save has reached the disk.
            ASSERT_TRUE(stored == 0 && progress.lastDone < 0) << "kill " << kill << ": the settings file is gone";
            ++survived;
            continue;
        }
        const std::string file = readFile(storeFile);
        rapidjson::Document settings;
        settings.Parse(file.c_str(), file.size());
        ASSERT_FALSE(settings.HasParseError()) << "kill " << kill << ": the settings file does not parse";
        ASSERT_TRUE(settings.IsObject() && settings.HasMember(UserInfo::kStorageKey));
        const rapidjson::Value& document = settings[UserInfo::kStorageKey];
        ASSERT_TRUE(document.IsString());
        rapidjson::Document player;
        player.Parse(document.GetString(), document.GetStringLength());
        ASSERT_FALSE(player.HasParseError()) << "kill " << kill << ": the player document does not parse";

        engine::FileUtils::getInstance()->setWritablePath(folder);
        engine::UserDefault::destroyInstance();
        auto user = UserInfo::create();
        user->setLocalData();
        const int found = user->classic.score;
        const bool afterLastDone = progress.lastDone >= 0 && found == progress.lastDone;
        const bool interrupted = progress.lastStarted > progress.lastDone && found == progress.lastStarted;
        const bool untouched = progress.lastDone < 0 && found == stored;
        ASSERT_TRUE(afterLastDone || interrupted || untouched)
            << "kill " << kill << ": stored save " << found << ", last started " << progress.lastStarted
            << ", last done " << progress.lastDone;
        ASSERT_TRUE(isState(*user, found)) << "kill " << kill << ": save " << found << " is stored mixed with another";
        if (progress.lastStarted > progress.lastDone) ++cutMidSave;
        stored = found;
        ++survived;
    }
    engine::UserDefault::destroyInstance();
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename() != engine::UserDefault::kFileName) ++leftovers;
    // Each cut-off save leaves its temporary file; the next start removes it.
    EXPECT_EQ(leftovers, 0);
    EXPECT_EQ(survived, kKills);
    // Nearly every kill should fall inside a save, or the test would not test much.
    EXPECT_GT(cutMidSave, kKills / 2);
    RecordProperty("kills_survived", survived);
    RecordProperty("kills_during_a_save", cutMidSave);
    std::printf("%d kills survived, %d of them in the middle of a save; store at save %d\n", survived, cutMidSave,
                stored);
}
