/*
 * Tests the settings store together with the file layer below it, on real files in a temporary
 * folder. The store tests write through one instance, drop it and read the file with a new one, so
 * only what reached the disk counts. The others call FileUtils and AtomicFile directly to pin down
 * which kinds of file may be read or replaced, and that damaged content is kept aside. Many end by
 * listing the folder, which exposes a leftover temporary file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "UnreadableStoredFile.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, not
// an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Directory iteration has no fixed order, so the names are sorted to compare with a list. Links
// and folders are listed too.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class UserDefaultTest : public ::testing::Test {
protected:
    // The instance outlives a single test, so an earlier one is dropped before the writable path
    // changes; the next getInstance() then starts in this test's folder.
    void SetUp() override {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(dir.path().string());
    }
    void TearDown() override { engine::UserDefault::destroyInstance(); }
    std::string storePath() const { return dir.file(engine::UserDefault::kFileName); }
    // Stands in for a restart of the program. Pointers taken from getInstance() before this call
    // must not be used afterwards, so callers take the returned one.
    static engine::UserDefault* reload() {
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance();
    }

    TempDir dir;
};

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey("text", "a \"quoted\" line\nwith ünïcode");
    store->setIntegerForKey("number", -42);
    store->setBoolForKey("flag", true);
    store = reload();
    EXPECT_EQ(store->getStringForKey("text"), "a \"quoted\" line\nwith ünïcode");
    EXPECT_EQ(store->getIntegerForKey("number"), -42);
    EXPECT_TRUE(store->getBoolForKey("flag"));
    EXPECT_EQ(store->getStringForKey("absent", "fallback"), "fallback");
}

TEST_F(UserDefaultTest, EveryWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey("key", "old");
    ASSERT_TRUE(store->lastWriteSucceeded());
    // A second name for the old file: replacing it by rename leaves that content untouched,
    // writing into it in place would not.
    const std::string oldCopy = dir.file("old-link");
    ASSERT_EQ(::link(storePath().c_str(), oldCopy.c_str()), 0);
    // Taken before the second write, so it holds the text with "old" that the other name must
    // still show.
    const std::string before = readFile(storePath());
    store->setStringForKey("key", "new");
    EXPECT_EQ(readFile(oldCopy), before);
    EXPECT_NE(readFile(storePath()).find("\"new\""), std::string::npos);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{engine::UserDefault::kFileName, "old-link"}));
}

TEST_F(UserDefaultTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Broken syntax, a root that is not an object, a value that is a number, and raw bytes. The
    // last needs its length given, because a string built from the literal alone would end at the
    // leading zero byte.
    const std::vector<std::string> corrupt = {"{not json", "[1,2]", "{\"key\": 5}", std::string("\0\xff\x01", 3)};
    for (size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE(i);
        writeFile(storePath(), corrupt[i]);
        auto* store = reload();
        EXPECT_FALSE(store->hasKey("key"));
        // Loading alone must not create a new file; the name stays free until something is stored.
        EXPECT_FALSE(std::filesystem::exists(storePath()));
        // Every earlier moved-aside file is still there, none overwritten.
        std::vector<std::string> contents;
        for (const auto& name : filesIn(dir.path())) {
            ASSERT_EQ(name.rfind(std::string(engine::UserDefault::kFileName) + ".corrupt-", 0), 0u) << name;
            contents.push_back(readFile(dir.file(name)));
        }
        std::sort(contents.begin(), contents.end());
        // Round i has left i + 1 damaged files: after i = 1 these are the first two texts. Both
        // lists are sorted because the names given to the moved files need not follow the order of
        // the rounds.
        std::vector<std::string> expected(corrupt.begin(), corrupt.begin() + static_cast<long>(i) + 1);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(contents, expected);
    }
    auto* store = engine::UserDefault::getInstance();
    // The store must stay usable after a damaged file: a new value is saved under the normal name
    // and survives a reload.
    store->setStringForKey("key", "fresh");
    EXPECT_EQ(reload()->getStringForKey("key"), "fresh");
}

TEST_F(UserDefaultTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
    forEachUnreadableStoredFile(storePath(), R"({"key":"the player's"})", [&] {
        auto* store = reload();
        EXPECT_TRUE(store->isReadOnly());
        // The new value is visible in memory but the write counts as failed, so a caller who needs
        // it on disk must ask lastWriteSucceeded().
        store->setStringForKey("key", "new");
        EXPECT_EQ(store->getStringForKey("key"), "new") << "the run goes on with its settings in memory";
        EXPECT_FALSE(store->lastWriteSucceeded());
        // Unlike a damaged file, this one is not moved aside: its content may be sound, so no
        // .corrupt- copy may appear.
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{engine::UserDefault::kFileName});
    });
}

TEST(FileUtils, StoredFilesAreReadOnlyWhenRegularAndWithoutWaiting) {
    TempDir dir;
    std::ofstream(dir.file("plain")) << "text";
    std::filesystem::create_directory(dir.file("folder"));
    // Opening a fifo for reading normally blocks until a writer comes. There is none here, so a
    // reader that waited would hang this test.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink(dir.file("plain"), dir.file("link"));
    using Status = engine::FileUtils::Status;
    // A link to a regular file is read through, while a device is refused like a folder.
    const std::vector<std::tuple<std::string, Status, std::string>> cases = {
        {"plain", Status::OK, "text"},      {"link", Status::OK, "text"},     {"missing", Status::NotExists, ""},
        {"folder", Status::NotRegular, ""}, {"fifo", Status::NotRegular, ""}, {"/dev/null", Status::NotRegular, ""},
    };
    for (const auto& [name, status, content] : cases) {
        SCOPED_TRACE(name);
        const std::string path = name[0] == '/' ? name : dir.file(name);
        LogCapture log;
        // Starts non-empty to show that a failed read clears the caller's string instead of
        // leaving old text in it.
        std::string text = "stale";
        EXPECT_EQ(engine::FileUtils::getInstance()->readStoredFile(path, text), status);
        EXPECT_EQ(text, content);
        const auto lines = log.messages();
        // A missing file is an ordinary case and logs nothing; only something that is not a
        // regular file earns a line.
        EXPECT_EQ(lines.size(), status == Status::NotRegular ? 1u : 0u);
        if (!lines.empty()) {
            EXPECT_EQ(lines[0], path + " is not a regular file; not read");
        }
    }
}

// Writing is stricter than reading: a link is refused even when its target is a regular file,
// because a rename would replace the link itself. Each refusal must leave the entry as it was.
TEST(AtomicFile, OnlyARegularFileOrNothingIsReplaced) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    writeFile(dir.file("target"), "linked to");
    std::filesystem::create_symlink(dir.file("target"), dir.file("link"));
    for (const char* name : {"folder", "fifo", "link"}) {
        const engine::Result<> written = engine::AtomicFile::write(dir.file(name), "new");
        EXPECT_FALSE(written) << name;
        EXPECT_NE(written.error().find("not a regular file"), std::string::npos) << written.error();
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("fifo")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
    EXPECT_EQ(readFile(dir.file("target")), "linked to");
    EXPECT_TRUE(engine::AtomicFile::write(dir.file("target"), "replaced"));
    EXPECT_TRUE(engine::AtomicFile::write(dir.file("fresh"), "created"));
    EXPECT_EQ(readFile(dir.file("target")), "replaced");
    EXPECT_EQ(readFile(dir.file("fresh")), "created");
    // Exactly the five expected names: neither the three refusals nor the two writes may leave a
    // temporary file.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"fifo", "folder", "fresh", "link", "target"}));
}

// Each round keeps two files from the same path, one moved and one newly written, so three rounds
// must end with six separate files.
TEST(AtomicFile, CopiesKeptAsideNeverReplaceEachOther) {
    TempDir dir;
    const std::string path = dir.file("store");
    std::vector<std::string> kept;
    for (const std::string content : {"first", "second", "third"}) {
        writeFile(path, content);
        const engine::Result<std::string> moved = engine::AtomicFile::moveAside(path);
        ASSERT_TRUE(moved) << moved.error();
        EXPECT_EQ(moved->rfind(path + ".corrupt-", 0), 0u) << moved.value();
        // The move frees the original name, which lets the next round write there again.
        EXPECT_FALSE(std::filesystem::exists(path));
        kept.push_back(content);
        // Differs from the moved content, so that the final comparison can tell the two kinds of
        // copy apart.
        const std::string written = content + " text";
        const engine::Result<std::string> copy = engine::AtomicFile::writeAside(path, written);
        ASSERT_TRUE(copy) << copy.error();
        EXPECT_EQ(readFile(copy.value()), written);
        kept.push_back(written);
    }
    std::vector<std::string> contents;
    for (const auto& name : filesIn(dir.path())) contents.push_back(readFile(dir.file(name)));
    std::sort(contents.begin(), contents.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(contents, kept);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(engine::AtomicFile::moveAside(path)) << "a folder is no damaged file";
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndReportsWhy) {
    TempDir dir;
    const std::string path = dir.file("kept");
    ASSERT_TRUE(engine::AtomicFile::write(path, "first"));
    // The parent folders do not exist and are not created; the error must name the path so that a
    // log shows which file failed.
    const engine::Result<> unwritten = engine::AtomicFile::write(dir.file("no/such/folder/file"), "x");
    EXPECT_FALSE(unwritten);
    EXPECT_NE(unwritten.error().find("no/such/folder/file"), std::string::npos) << unwritten.error();
    // Renaming over a folder fails: the temporary file must not stay behind.
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(engine::AtomicFile::write(dir.file("folder"), "x"));
    EXPECT_EQ(readFile(path), "first");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"folder", "kept"}));
}

}  // namespace
