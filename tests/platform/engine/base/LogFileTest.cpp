/*
 * Drives the process-wide log through real files in a temporary folder and reads them back to
 * check capping, appending, refusal and echo. The log's settings are static, so the fixture
 * switches logging on before each test and closes the file and echo after it; otherwise one test's
 * settings would reach the next. The tests read the file while the log still has it open, so a
 * line must have reached it by the time write returns.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Line i of the test: 99 characters and the newline.
std::string numbered(int i) {
    // At 100 bytes a line, a cap of 1000 holds exactly ten lines. The text before the padding must
    // stay within 99 characters, or the subtraction wraps round.
    std::string text = "line " + std::to_string(i) + " ";
    return text + std::string(99 - text.size(), '.');
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEnabled(true); }
    // Runs before dir is destroyed, so the log no longer holds a file inside it.
    void TearDown() override {
        engine::Log::closeFile();
        engine::Log::setEcho(false);
    }
    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::string path = dir.file("quorvel.log");
};

TEST_F(LogFile, CappedFileStartsAnewAndKeepsThePreviousOne) {
    ASSERT_TRUE(engine::Log::setFile(path, 1000));
    // 5000 bytes against a cap of 1000, so the file is set aside several times and an older .1 has
    // to give way.
    for (int i = 0; i < 50; ++i) engine::Log::write(numbered(i));
    EXPECT_LE(fs::file_size(path), 1000u);
    EXPECT_LE(fs::file_size(path + ".1"), 1000u);
    EXPECT_FALSE(fs::exists(path + ".2"));
    // The two files hold the latest lines without a gap: the previous file, then the current one.
    std::vector<std::string> lines = linesOf(path + ".1");
    const std::vector<std::string> current = linesOf(path);
    ASSERT_FALSE(current.empty());
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_GE(lines.size(), 10u);
    // The last line written is number 49, so of n kept lines the k-th is 50 - n + k: with 20 lines
    // they run from 30 to 49.
    for (size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k], numbered(static_cast<int>(50 - lines.size() + k)));
}

TEST_F(LogFile, ALineLongerThanTheCapIsStillWrittenWhole) {
    // Each line takes 100 bytes, twice the cap. The first goes into the empty file, and the second
    // moves it to .1 instead of being split or dropped.
    ASSERT_TRUE(engine::Log::setFile(path, 50));
    engine::Log::write(numbered(1));
    engine::Log::write(numbered(2));
    EXPECT_EQ(linesOf(path + ".1"), std::vector<std::string>{numbered(1)});
    EXPECT_EQ(linesOf(path), std::vector<std::string>{numbered(2)});
}

TEST_F(LogFile, AFullFileFromAnEarlierRunIsSetAsideAtTheStart) {
    std::ofstream(path + ".1") << "oldest\n";
    std::ofstream(path) << std::string(2000, 'x') << "\n";
    ASSERT_TRUE(engine::Log::setFile(path, 1000));
    engine::Log::write("first of this run");
    EXPECT_EQ(linesOf(path), std::vector<std::string>{"first of this run"});
    // 2000 characters and the newline: the full file took the place of "oldest".
    EXPECT_EQ(fs::file_size(path + ".1"), 2001u);

    // Below the cap, the earlier run's lines are appended to.
    engine::Log::closeFile();
    ASSERT_TRUE(engine::Log::setFile(path, 1000));
    engine::Log::write("second run");
    EXPECT_EQ(linesOf(path), (std::vector<std::string>{"first of this run", "second run"}));
}

TEST_F(LogFile, WithoutACapTheFileOnlyGrows) {
    std::ofstream(path) << "earlier\n";
    ASSERT_TRUE(engine::Log::setFile(path));
    for (int i = 0; i < 200; ++i) engine::Log::write(numbered(i));
    EXPECT_EQ(linesOf(path).size(), 201u);
    EXPECT_FALSE(fs::exists(path + ".1"));
}

TEST_F(LogFile, FileThatCannotBeOpenedIsRefused) {
    EXPECT_FALSE(engine::Log::setFile(dir.file("missing/quorvel.log"), 1000));
    EXPECT_FALSE(engine::Log::setFile(dir.path().string(), 1000));
}

// A named pipe is a log only while something reads it; without a reader the start goes on.
TEST_F(LogFile, ANamedPipeWithoutAReaderIsRefusedAtOnceAndOneWithAReaderGetsTheLines) {
    const std::string pipe = dir.file("log.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(engine::Log::setFile(pipe, 0));
    // Without O_NONBLOCK this open would wait for a writer, and the test has only this one thread.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(engine::Log::setFile(pipe, 0));
    ENGINE_LOG("through the pipe");
    char buffer[512] = {};
    const ssize_t got = read(reader, buffer, sizeof buffer - 1);
    close(reader);
    ASSERT_GT(got, 0);
    EXPECT_NE(std::string(buffer).find("through the pipe"), std::string::npos);
}

TEST_F(LogFile, TheTerminalSeesTheLogWithoutAFileOrWhenEchoed) {
    EXPECT_TRUE(engine::Log::reachesTerminal());
    ASSERT_TRUE(engine::Log::setFile(path, 1000));
    EXPECT_FALSE(engine::Log::reachesTerminal());
    engine::Log::setEcho(true);
    EXPECT_TRUE(engine::Log::reachesTerminal());
    // Switching the log off outweighs the echo, which is still on here.
    engine::Log::setEnabled(false);
    EXPECT_FALSE(engine::Log::reachesTerminal());
    engine::Log::setEnabled(true);
    engine::Log::closeFile();
    EXPECT_TRUE(engine::Log::reachesTerminal());
}

}  // namespace
