#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TempDir.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Runs the program to its end; its exit status (its output is not looked at).
int runProgram(const std::vector<std::string>& args) { return ProgramRun::run(args, {}).status; }

struct GameRun {
    std::string screenshot;
    std::vector<std::string> log;
};

// The log lines that must match between two runs: without their time stamps and with the
// run's own folders named alike. The network client's lines follow its worker threads and the
// push stand-in draws a new user id each run, so they are left out.
std::vector<std::string> comparableLines(const std::string& log, const std::string& data,
                                         const std::string& resources) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find("IceNetwork.cpp") != std::string::npos || line.find("onIdsAvailable") != std::string::npos)
            continue;
        line = std::regex_replace(line, std::regex(R"(^\[[^\]]*\] )"), "");
        for (const auto& [folder, standIn] : {std::pair{data, "DATA"}, std::pair{resources, "RESOURCES"}})
            for (size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at))
                line.replace(at, folder.size(), standIn);
        lines.push_back(line);
    }
    return lines;
}

// A fixed-step run of the built-in player on the given resource folder, in a folder of its own.
GameRun playOn(const std::string& resources, TempDir& dir, const std::string& name) {
    const std::string data = dir.file(name + "/data");
    const std::string shot = dir.file(name + "/shot.png");
    const std::string log = dir.file(name + "/run.log");
    std::filesystem::create_directories(data);
    const int status =
        runProgram({"--headless", "--frames", "2400", "--seed", "11", "--autoplay", "--no-ads", "--quiet",
                    "--resources", resources, "--writable-path", data, "--log", log, "--screenshot", shot});
    EXPECT_EQ(status, 0) << name;
    return {readAll(shot), comparableLines(readAll(log), dir.file(name), resources)};
}

TEST(PackedResources, TheGameRunsFromThePackedPicturesExactlyAsFromThePlainOnes) {
    // The build's resource folder really holds encrypted pictures.
    const std::string packedLogo = readAll(QUORVEL_BINARY_DIR "/assets/res/Game/btnSetting.png");
    const std::string plainLogo = readAll(QUORVEL_SOURCE_DIR "/assets/res/Game/btnSetting.png");
    ASSERT_FALSE(plainLogo.empty());
    ASSERT_NE(packedLogo, plainLogo);
    ASSERT_NE(packedLogo.substr(0, 4), plainLogo.substr(0, 4)) << "the build left the picture as a plain PNG";

    TempDir dir;
    const GameRun packed = playOn(QUORVEL_BINARY_DIR "/assets", dir, "packed");
    const GameRun plain = playOn(QUORVEL_SOURCE_DIR "/assets", dir, "plain");
    ASSERT_FALSE(packed.screenshot.empty());
    EXPECT_TRUE(packed.screenshot == plain.screenshot) << "the last frames differ";
    ASSERT_GT(packed.log.size(), 100u);
    EXPECT_EQ(packed.log.size(), plain.log.size());
    for (size_t i = 0; i < std::min(packed.log.size(), plain.log.size()); ++i)
        ASSERT_EQ(packed.log[i], plain.log[i]) << "first difference in line " << i;
    for (const std::string& line : packed.log) EXPECT_EQ(line.find("refused"), std::string::npos) << line;
}

}  // namespace
