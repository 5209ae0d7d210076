// Hostile text given to the platform operations: addresses reach the system opener as one
// argument of a program started without a shell, mail fields reach nothing on this desktop,
// and a downloaded picture's cache file never lands outside the writable folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Network/AsyncDownload.h"
#include "Platforms/PlatformUtils.h"
#include "TempDir.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/device/AddressOpener.h"
#include "engine/device/Device.h"
#include "engine/io/FileUtils.h"
#include "java/DesktopJavaSide.h"
#include "java/JavaBridge.h"

namespace {

namespace fs = std::filesystem;

// Feeds text full of shell syntax and path steps to the address opener, the mail and store calls
// and the download cache. The fixture puts a recording script ahead of the real opener on PATH; a
// test sends its addresses, then runs() waits for the files the script leaves and hands back the
// arguments received. A canary path is written into the commands, so its existence would show that
// one was executed. The download test needs no opener: it looks at the name and path derived from
// each address and at the folder afterwards.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A stand-in `xdg-open` first on PATH that writes the arguments it was given, each followed
// by a zero byte, to a file named after its process.
class RecordingOpener : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path script = bin.path() / "xdg-open";
        // The record is written as .part and then renamed within the same folder, so runs() cannot
        // pick up a half-written .args file. The shell's process number in the name keeps
        // simultaneous runs apart.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > \""
                              << records.path().string()
                              << "/$$.part\"\n"
                                 "mv \""
                              << records.path().string() << "/$$.part\" \"" << records.path().string()
                              << "/$$.args\"\n";
        // Includes the execute bit, without which the script could not be started from PATH.
        fs::permissions(script, fs::perms::owner_all);
        // Copied into a string before PATH is changed, since setenv may invalidate the pointer
        // from getenv; an unset PATH becomes empty text.
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
        // Takes out a launcher set earlier, so that addresses go to the script on PATH.
        engine::AddressOpener::setLauncher({});
        engine::Log::setEnabled(false);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        engine::Log::setEnabled(true);
    }

    // The argument lists of every run of the opener so far, once `count` runs have finished.
    std::vector<std::vector<std::string>> runs(size_t count) {
        // The opener's processes finish on their own time, so the folder is polled. After 20
        // seconds whatever was found is returned, even if it is too little; callers must check the
        // size.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<std::vector<std::string>> found;
        while (std::chrono::steady_clock::now() < deadline) {
            // Each pass reads the whole folder again, so results of the previous pass would be
            // counted twice.
            found.clear();
            for (const auto& entry : fs::directory_iterator(records.path())) {
                if (entry.path().extension() != ".args") continue;
                std::vector<std::string> arguments;
                std::string text = readFile(entry.path());
                // Each argument ends with a zero byte, so spaces and line breaks inside it
                // survive: "a b" followed by a zero is one argument. A run without arguments gives
                // an empty list.
                for (size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
                    arguments.push_back(text.substr(start, end - start));
                found.push_back(arguments);
            }
            // Surplus runs that have finished are returned too, which lets the callers' exact
            // counts notice them.
            if (found.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return found;
    }

    TempDir bin;
    TempDir records;
    TempDir canaries;
    std::string oldPath;
};

}  // namespace

TEST_F(RecordingOpener, HostileAddressesReachTheOpenerAsOneArgumentAndRunNothing) {
    // Only a path; nothing in the test creates the file, so it appears only if an embedded touch
    // command is executed.
    const std::string canary = canaries.file("PWNED");
    const std::vector<std::string> hostile = {
        "https://example.invalid/a b; touch " + canary,
        "$(touch " + canary + ")",
        "`touch " + canary + "`",
        "https://example.invalid/' ; touch " + canary + " ; echo '",
        "mailto:someone@example.invalid?subject=\"; touch " + canary + "; \"&body=x",
        "|touch " + canary,
        "https://example.invalid/ && touch " + canary,
        "https://example.invalid/\ntouch " + canary,
        "market://details?id=com.example;touch${IFS}" + canary,
    };
    for (const std::string& address : hostile) EXPECT_TRUE(engine::AddressOpener::open(address)) << address;
    EXPECT_TRUE(engine::Device::openURL(hostile[0]));

    // Nine addresses through the opener and one through Device make ten runs.
    const auto recorded = runs(hostile.size() + 1);
    ASSERT_EQ(recorded.size(), hostile.size() + 1);
    std::vector<std::string> received;
    for (const auto& arguments : recorded) {
        ASSERT_EQ(arguments.size(), 1u) << "the address was split into several arguments";
        received.push_back(arguments[0]);
    }
    // The first address was sent twice, so it has to be expected twice.
    std::vector<std::string> expected = hostile;
    expected.push_back(hostile[0]);
    // The processes finish in no fixed order and the folder is listed in none, so both sides are
    // sorted before comparing.
    std::sort(received.begin(), received.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(received, expected);
    EXPECT_FALSE(fs::exists(canary)) << "a command inside an address ran";
}

// A leading dash would let the opener take the text for one of its own options, so open() has to
// return false for it.
TEST_F(RecordingOpener, AddressesThatLookLikeOptionsOfTheOpenerAreRefused) {
    for (const std::string address : {"--version", "-e", "--manual", "- x", ""})
        EXPECT_FALSE(engine::AddressOpener::open(address)) << address;
    // An accepted address gives runs() something to wait for; without it, an empty folder could
    // just mean that a process had not finished yet.
    EXPECT_TRUE(engine::AddressOpener::open("https://example.invalid/after"));
    const auto recorded = runs(1);
    ASSERT_EQ(recorded.size(), 1u) << "the opener ran for a refused address";
    EXPECT_EQ(recorded[0], std::vector<std::string>{"https://example.invalid/after"});
}

TEST_F(RecordingOpener, MailFieldsReachNoProgramAndStoreQueriesStayOneArgument) {
    // The desktop's Java side and the framework's opener, as the program registers them.
    java::DesktopJavaSide::Settings settings;
    // Has to be registered before the calls below, which pass through this Java side or the opener
    // set after it.
    settings.openAddress = [](const std::string& address) { return engine::AddressOpener::open(address); };
    java::DesktopJavaSide::registerClass(settings);
    BaseCode::PlatformUtils::setAddressOpener(
        [](const std::string& address) { return engine::AddressOpener::open(address); });
    const std::string canary = canaries.file("PWNED");
    const std::string hostile = "x; touch " + canary + " $(touch " + canary + ") `touch " + canary + "`";
    BaseCode::PlatformUtils::sendMail("someone@example.invalid; touch " + canary, hostile, hostile + "\n--help");
    BaseCode::PlatformUtils::rateApp(hostile);
    BaseCode::PlatformUtils::searchApp(hostile);
    // Three calls but two runs: the mail opens nothing, while the store page and the search open
    // one address each.
    const auto recorded = runs(2);
    ASSERT_EQ(recorded.size(), 2u) << "only the store page and the search open something";
    for (const auto& arguments : recorded) EXPECT_EQ(arguments.size(), 1u);
    EXPECT_FALSE(fs::exists(canary));
    // Both registrations are process-wide and would otherwise stay in place for later tests.
    BaseCode::PlatformUtils::setAddressOpener({});
    java::JavaBridge::getInstance().clear();
}

TEST(DownloadCache, NoAddressPutsItsFileOutsideTheWritableFolder) {
    TempDir writable;
    engine::FileUtils::getInstance()->setWritablePath(writable.path().string());
    // Made canonical like the paths compared with it below; otherwise a link in the temporary
    // folder's own path would make equal folders look different.
    const fs::path folder = fs::weakly_canonical(writable.path());
    const std::vector<std::string> addresses = {
        "http://example.invalid/avatar.png",
        "http://example.invalid/../../../../etc/passwd.png",
        "http://example.invalid/a.png/..",
        "http://example.invalid/a.png/.",
        "http://example.invalid/..",
        "http://example.invalid/",
        "..\\..\\..\\etc\\x.png",
        "http://example.invalid/dir\\..\\..\\x.png",
        std::string("http://example.invalid/a") + '\0' + "/../../x.png",
        "http://example.invalid/%2e%2e%2fx.png",
        "http://example.invalid/~root/.bashrc",
        "picture.png",
    };
    int refused = 0;
    for (const std::string& address : addresses) {
        const std::string name = AsyncDownload::getFileName(address);
        if (!AsyncDownload::isSafeFileName(name)) {
            // Refused before any request is made.
            bool answered = false;
            // The callback must come with a non-zero code before loadImage returns, because the
            // flag is read straight afterwards without waiting.
            AsyncDownload::create()->loadImage(address, [&](int code, const std::string&) { answered = code != 0; });
            EXPECT_TRUE(answered) << address;
            ++refused;
            continue;
        }
        // The file need not exist: the existing part is resolved and the rest normalised, so a
        // ".." step shows up as a different parent folder.
        const fs::path path = fs::weakly_canonical(AsyncDownload::getFullPath(address));
        // Demands the folder itself as parent, so a path into a subfolder fails too.
        EXPECT_EQ(path.parent_path(), folder) << address << " -> " << path;
    }
    // Makes sure the refusing branch was really taken, for at least four of the twelve addresses.
    EXPECT_GE(refused, 4);
    // As after a frame: the refused downloads are released.
    engine::AutoreleasePool::getInstance().drain();
    // Accepted addresses were only turned into paths and refused ones must write nothing, so a
    // single entry here is a failure.
    for (const auto& entry : fs::directory_iterator(writable.path())) ADD_FAILURE() << "written: " << entry.path();
}
