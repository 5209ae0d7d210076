/*
 * Checks where DesktopFolders puts the data, state and cache folders, with which permissions it
 * makes them, and which files it moves between them. The choice of paths is tested with made-up
 * variables and touches no disk; the other tests work on real files below a TempDir. There the
 * order is choose or single, then create, then moveEarlierFiles, because the files of a test can
 * be written only once their folders exist. Results are read back from the disk, not from the
 * object.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "DesktopFolders.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Hands over a lookup in the map in place of the real environment, so a test neither depends on
// the variables of whoever runs it nor changes them. The lookup refers to the map and returns
// pointers into it, so both are good no longer than the map itself.
DesktopFolders choose(const std::map<std::string, std::string>& variables) {
    return DesktopFolders::fromEnvironment([&variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        // A missing name gives null, as getenv does, which keeps an unset variable apart from one
        // set to an empty text. The cases below use both.
        return found == variables.end() ? nullptr : found->second.c_str();
    });
}

// Asks the user database and not HOME, which makes it an independent source for the expected paths
// when HOME is missing or relative. Without an entry for the user the result is empty.
std::string accountHome() {
    const passwd* user = ::getpwuid(::getuid());
    return user ? user->pw_dir : "";
}

// Reads raw bytes to the end. A file that cannot be opened reads as an empty text, so comparing it
// with real content fails as it should.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the content can be read back
// straight after. An existing file is overwritten; a missing parent folder is not created.
void writeFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// Each folder is settled by itself in up to three steps: its own variable, then HOME, then the
// account's home. In the last case HOME is "somewhere" and XDG_DATA_HOME is "/d": data becomes
// "/d/quorvel", while state and cache go below the account's home. A bad HOME thus does not spoil
// a good variable.
TEST(DesktopFolders, EachKindFollowsItsVariableOrFallsBackBelowHome) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::string data, state, cache;
    };
    const std::string account = accountHome();
    const std::vector<Case> cases = {
        {{{"HOME", "/home/p"}},
         "/home/p/.local/share/quorvel",
         "/home/p/.local/state/quorvel",
         "/home/p/.cache/quorvel"},
        {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}, {"XDG_CACHE_HOME", "/c"}},
         "/d/quorvel",
         "/s/quorvel",
         "/c/quorvel"},
        // Each variable alone moves only its own folder.
        {{{"HOME", "/home/p"}, {"XDG_STATE_HOME", "/s"}},
         "/home/p/.local/share/quorvel",
         "/s/quorvel",
         "/home/p/.cache/quorvel"},
        {{{"HOME", "/home/p"}, {"XDG_CACHE_HOME", "/c/"}},
         "/home/p/.local/share/quorvel",
         "/home/p/.local/state/quorvel",
         "/c/quorvel"},
        // Empty and relative values count as unset.
        {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", ""}, {"XDG_STATE_HOME", "rel"}, {"XDG_CACHE_HOME", "./c"}},
         "/home/p/.local/share/quorvel",
         "/home/p/.local/state/quorvel",
         "/home/p/.cache/quorvel"},
        // A relative or missing HOME: the account's home folder, never the current folder.
        {{{"HOME", "somewhere"}},
         account + "/.local/share/quorvel",
         account + "/.local/state/quorvel",
         account + "/.cache/quorvel"},
        {{}, account + "/.local/share/quorvel", account + "/.local/state/quorvel", account + "/.cache/quorvel"},
        {{{"HOME", "somewhere"}, {"XDG_DATA_HOME", "/d"}},
         "/d/quorvel",
         account + "/.local/state/quorvel",
         account + "/.cache/quorvel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.variables));
        const DesktopFolders folders = choose(c.variables);
        // Compared in normal form, so that a variable ending in a slash, such as "/c/", may give
        // "/c//quorvel" and still match "/c/quorvel". This works on the text alone; none of these
        // folders has to exist.
        EXPECT_EQ(fs::path(folders.data).lexically_normal(), fs::path(c.data).lexically_normal());
        EXPECT_EQ(fs::path(folders.state).lexically_normal(), fs::path(c.state).lexically_normal());
        EXPECT_EQ(fs::path(folders.cache).lexically_normal(), fs::path(c.cache).lexically_normal());
        EXPECT_FALSE(folders.isSingle());
    }
}

TEST(DesktopFolders, CreatesMissingFoldersPrivateAndNarrowsItsOwn) {
    TempDir home;
    // An earlier build made the data folder open to everyone.
    fs::create_directories(home.file("share/quorvel"));
    // Set by hand, because the permissions create_directories gives depend on the umask of the
    // process.
    fs::permissions(home.file("share/quorvel"), fs::perms(0755));
    // The state folder lies below two parents that do not exist yet, and the cache has no variable
    // and so falls below HOME. One call of create then has to make whole chains of folders.
    const DesktopFolders folders = choose({{"HOME", home.path().string()},
                                           {"XDG_DATA_HOME", home.file("share")},
                                           {"XDG_STATE_HOME", home.file("deep/er/state")}});
    // An empty result means that no folder failed; otherwise it holds the path of one that did.
    // The loop below also looks at the parents "deep" and "deep/er", which must be as private as
    // the folders themselves.
    EXPECT_EQ(folders.create(), std::nullopt);
    for (const std::string& folder :
         {folders.data, folders.state, folders.cache, home.file("deep"), home.file("deep/er")})
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
}

TEST(DesktopFolders, SingleFolderIsUsedAsGivenForEverything) {
    TempDir dir;
    // Set to something other than owner_all, so that the check at the end would notice if create
    // narrowed it. This is the difference from the folders chosen by variables, where an existing
    // one is narrowed.
    fs::permissions(dir.path(), fs::perms(0755));
    const DesktopFolders folders = DesktopFolders::single(dir.file("data"));
    EXPECT_TRUE(folders.isSingle());
    EXPECT_EQ(folders.create(), std::nullopt);
    EXPECT_EQ(fs::status(dir.file("data")).permissions(), fs::perms::owner_all);
    // A folder the person made keeps the permissions they gave it.
    EXPECT_EQ(DesktopFolders::single(dir.path().string()).create(), std::nullopt);
    EXPECT_EQ(fs::status(dir.path()).permissions(), fs::perms(0755));
}

// A plain file stands where a parent folder is needed, so creating anything below it fails. In the
// second half just the data path runs into that file; create must report it and still make the
// other two.
TEST(DesktopFolders, UnusableFolderIsNamedAndTheOthersAreStillMade) {
    TempDir dir;
    writeFile(dir.file("file"), "x");
    EXPECT_EQ(DesktopFolders::single(dir.file("file/below")).create(), dir.file("file/below"));
    const DesktopFolders folders = choose({{"HOME", dir.path().string()}, {"XDG_DATA_HOME", dir.file("file")}});
    EXPECT_EQ(folders.create(), dir.file("file/quorvel"));
    EXPECT_TRUE(fs::is_directory(folders.state));
    EXPECT_TRUE(fs::is_directory(folders.cache));
}

// Narrowing takes bits away from group and others and gives none to the owner: 0555 becomes 0500,
// not 0700. The folder therefore stays without write permission and is reported as unusable.
TEST(DesktopFolders, AFolderThePersonMadeReadOnlyStaysReadOnly) {
    TempDir home;
    fs::create_directories(home.file(".local/share/quorvel"));
    fs::permissions(home.file(".local/share/quorvel"), fs::perms(0555));
    const DesktopFolders folders = choose({{"HOME", home.path().string()}});
    const std::optional<std::string> unusable = folders.create();
    // Root may write there all the same.
    if (::geteuid() != 0) {
        // Permission bits do not stop root, so the report is checked for other users alone, while
        // the resulting 0500 below must hold for both.
        EXPECT_EQ(unusable, folders.data);
    }
    EXPECT_EQ(fs::status(folders.data).permissions(), fs::perms(0500));
    fs::permissions(folders.data, fs::perms::owner_all);
}

// Starts every test of this group with the three folders already made below a fresh home. The test
// framework builds a new object for each test, so no file is left over from the one before.
class EarlierFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folders = choose({{"HOME", home.path().string()}});
        // A fatal failure here keeps the test body from running, which would otherwise write into
        // folders that do not exist.
        ASSERT_EQ(folders.create(), std::nullopt);
        data = folders.data;
    }
    TempDir home;
    DesktopFolders folders;
    // The data folder again, as a path, so that the tests can join file names to it with a slash
    // operator.
    fs::path data;
};

// From the data folder the push identifier goes to the state folder and pictures go to the cache,
// while the stores and an unknown text file stay. "banner.JPG" shows that the ending of a picture
// counts in capitals too.
TEST_F(EarlierFiles, PushIdentifierAndPicturesMoveOnceAndTheStoresStay) {
    const std::map<std::string, std::string> stores = {
        {"UserDefault.json", R"({"user_data_quorvel":"{}"})"}, {"PlayGames.json", "{}"}, {"notes.txt", "kept"}};
    for (const auto& [name, content] : stores) writeFile(data / name, content);
    writeFile(data / "PushUserId.txt", "0123456789abcdef\n");
    writeFile(data / "avatar.png", "picture one");
    writeFile(data / "banner.JPG", "picture two");
    folders.moveEarlierFiles();
    for (const auto& [name, content] : stores) EXPECT_EQ(readFile(data / name), content) << name;
    EXPECT_EQ(readFile(fs::path(folders.state) / "PushUserId.txt"), "0123456789abcdef\n");
    EXPECT_EQ(readFile(fs::path(folders.cache) / "avatar.png"), "picture one");
    EXPECT_EQ(readFile(fs::path(folders.cache) / "banner.JPG"), "picture two");
    for (const char* moved : {"PushUserId.txt", "avatar.png", "banner.JPG"})
        EXPECT_FALSE(fs::exists(data / moved)) << moved;

    // A second run finds nothing left to move and changes nothing.
    writeFile(fs::path(folders.state) / "PushUserId.txt", "fedcba9876543210\n");
    folders.moveEarlierFiles();
    EXPECT_EQ(readFile(fs::path(folders.state) / "PushUserId.txt"), "fedcba9876543210\n");
}

// When the name is taken at the new place, both files stay as they are: the new one is not
// overwritten and the old one is not deleted. No dates are set here, unlike for the records that
// come out of the cache.
TEST_F(EarlierFiles, AFileAlreadyInItsNewPlaceIsNeverReplaced) {
    writeFile(data / "PushUserId.txt", "old identifier\n");
    writeFile(fs::path(folders.state) / "PushUserId.txt", "new identifier\n");
    writeFile(data / "a.png", "old picture");
    writeFile(fs::path(folders.cache) / "a.png", "new picture");
    folders.moveEarlierFiles();
    EXPECT_EQ(readFile(fs::path(folders.state) / "PushUserId.txt"), "new identifier\n");
    EXPECT_EQ(readFile(data / "PushUserId.txt"), "old identifier\n");
    EXPECT_EQ(readFile(fs::path(folders.cache) / "a.png"), "new picture");
    EXPECT_EQ(readFile(data / "a.png"), "old picture");
}

// The opposite direction: records lying in the cache belong in the data folder. Copies set aside
// with a ".corrupt-" ending move along with them, but a ".tmp-" file must not arrive among the
// records, since it may hold half a save.
TEST_F(EarlierFiles, RecordsInTheCacheMoveOnceToTheDataFolderAndPicturesStay) {
    const fs::path cache = folders.cache;
    const std::vector<std::string> records = {"quorvel_statistics.json",
                                              "quorvel_relaxed.json",
                                              "quorvel_deals.json",
                                              "LastMode.json",
                                              "quorvel_statistics.json.corrupt-17",
                                              "user_data_quorvel.corrupt-18-2"};
    for (const std::string& name : records) writeFile(cache / name, "record " + name);
    writeFile(cache / "avatar.png", "picture");
    writeFile(cache / "quorvel_statistics.json.tmp-abcdef", "a save cut off");
    folders.moveEarlierFiles();
    for (const std::string& name : records) {
        EXPECT_EQ(readFile(data / name), "record " + name) << name;
        EXPECT_FALSE(fs::exists(cache / name)) << name;
    }
    EXPECT_EQ(readFile(cache / "avatar.png"), "picture");
    EXPECT_FALSE(fs::exists(data / "avatar.png"));
    EXPECT_FALSE(fs::exists(data / "quorvel_statistics.json.tmp-abcdef"));

    // Once: what the data folder holds now is never replaced by what a later run finds.
    writeFile(cache / "LastMode.json", "written by an older build again");
    // Dated an hour before the copy in the data folder. Freshly written, it would be the newer of
    // the two, and a newer cache record does replace the other, as the next test shows.
    fs::last_write_time(cache / "LastMode.json", fs::last_write_time(data / "LastMode.json") - std::chrono::hours(1));
    folders.moveEarlierFiles();
    EXPECT_EQ(readFile(data / "LastMode.json"), "record LastMode.json");
}

// The later date wins. The statistics are 2 hours old in the cache and 1 hour old in the data
// folder, so both files stay put. For the relaxed record it is the other way round: the cache copy
// takes the place in the data folder, and what was there is kept under the ending ".earlier".
TEST_F(EarlierFiles, ACacheRecordNeverReplacesANewerOneAndAnOlderOneIsKeptBeside) {
    const fs::path cache = folders.cache;
    // Dates are set outright, because files written one after the other could get equal times. The
    // clock is the one last_write_time works with.
    const auto now = fs::file_time_type::clock::now();
    writeFile(cache / "quorvel_statistics.json", "older statistics");
    writeFile(data / "quorvel_statistics.json", "newer statistics");
    fs::last_write_time(cache / "quorvel_statistics.json", now - std::chrono::hours(2));
    fs::last_write_time(data / "quorvel_statistics.json", now - std::chrono::hours(1));
    writeFile(cache / "quorvel_relaxed.json", "newer relaxed");
    writeFile(data / "quorvel_relaxed.json", "older relaxed");
    fs::last_write_time(cache / "quorvel_relaxed.json", now - std::chrono::hours(1));
    fs::last_write_time(data / "quorvel_relaxed.json", now - std::chrono::hours(2));
    folders.moveEarlierFiles();
    EXPECT_EQ(readFile(data / "quorvel_statistics.json"), "newer statistics");
    EXPECT_EQ(readFile(cache / "quorvel_statistics.json"), "older statistics");
    EXPECT_EQ(readFile(data / "quorvel_relaxed.json"), "newer relaxed");
    EXPECT_EQ(readFile(data / "quorvel_relaxed.json.earlier"), "older relaxed");
    EXPECT_FALSE(fs::exists(cache / "quorvel_relaxed.json"));
}

// A rename cannot cross from one file system to another, so here the move has to copy the content
// and then delete the source. To force that, the cache is placed in /dev/shm while the data folder
// stays below the temporary home.
TEST(DesktopFolders, MoveAcrossFileSystemsCopiesWholeThenRemoves) {
    TempDir home;
    const fs::path shm = "/dev/shm";
    // The word struct is needed, since stat is also the name of the function called below.
    struct stat tmpInfo {
    }, shmInfo{};
    // Equal device numbers mean one file system, where a plain rename would do and the test would
    // prove nothing; it is then skipped, as it is when /dev/shm is missing.
    if (::stat(home.path().c_str(), &tmpInfo) != 0 || ::stat(shm.c_str(), &shmInfo) != 0 ||
        tmpInfo.st_dev == shmInfo.st_dev)
        GTEST_SKIP() << "no second file system beside " << home.path();
    // A writable array and not a pointer to a literal, because mkdtemp replaces the six X's in
    // place. The path may be read from it only after that call.
    char pattern[] = "/dev/shm/quorvel-cache-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path cacheHome = pattern;
    const DesktopFolders folders = choose({{"HOME", home.path().string()}, {"XDG_CACHE_HOME", cacheHome.string()}});
    ASSERT_EQ(folders.create(), std::nullopt);
    // Long enough that a copy which stops after a first small block would be noticed.
    const std::string picture(200000, 'p');
    writeFile(fs::path(folders.data) / "big.png", picture);
    folders.moveEarlierFiles();
    EXPECT_EQ(readFile(fs::path(folders.cache) / "big.png"), picture);
    EXPECT_FALSE(fs::exists(fs::path(folders.data) / "big.png"));
    // This folder lies outside the temporary home, so the test removes it itself.
    fs::remove_all(cacheHome);
}

}  // namespace
