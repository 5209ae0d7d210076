#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(dir.path().string());
    }
    void TearDown() override { engine::UserDefault::destroyInstance(); }
    std::string storePath() const { return dir.file(engine::UserDefault::kFileName); }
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
    const std::string before = readFile(storePath());
    store->setStringForKey("key", "new");
    EXPECT_EQ(readFile(oldCopy), before);
    EXPECT_NE(readFile(storePath()).find("\"new\""), std::string::npos);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{engine::UserDefault::kFileName, "old-link"}));
}

TEST_F(UserDefaultTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<std::string> corrupt = {"{not json", "[1,2]", "{\"key\": 5}", std::string("\0\xff\x01", 3)};
    for (size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE(i);
        writeFile(storePath(), corrupt[i]);
        auto* store = reload();
        EXPECT_FALSE(store->hasKey("key"));
        EXPECT_FALSE(std::filesystem::exists(storePath()));
        // Every earlier moved-aside file is still there, none overwritten.
        std::vector<std::string> contents;
        for (const auto& name : filesIn(dir.path())) {
            ASSERT_EQ(name.rfind(std::string(engine::UserDefault::kFileName) + ".corrupt-", 0), 0u) << name;
            contents.push_back(readFile(dir.file(name)));
        }
        std::sort(contents.begin(), contents.end());
        std::vector<std::string> expected(corrupt.begin(), corrupt.begin() + static_cast<long>(i) + 1);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(contents, expected);
    }
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey("key", "fresh");
    EXPECT_EQ(reload()->getStringForKey("key"), "fresh");
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndReportsWhy) {
    TempDir dir;
    const std::string path = dir.file("kept");
    ASSERT_TRUE(engine::AtomicFile::write(path, "first"));
    std::string error;
    EXPECT_FALSE(engine::AtomicFile::write(dir.file("no/such/folder/file"), "x", &error));
    EXPECT_NE(error.find("no/such/folder/file"), std::string::npos) << error;
    // Renaming over a folder fails: the temporary file must not stay behind.
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(engine::AtomicFile::write(dir.file("folder"), "x", &error));
    EXPECT_EQ(readFile(path), "first");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"folder", "kept"}));
}

}  // namespace
