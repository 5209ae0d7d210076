/*
 * Checks the options for the picture: its file, its size and real-time running. Two tests call the
 * parser inside the test process and look at the options or the error. The last one starts the
 * whole program, waits for it to end and decodes the PNG it wrote, so it covers the way from the
 * option to the finished file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/render/Image.h"

namespace {

struct Parsed {
    DesktopOptions options;
    CommandLine::Result result;
    std::string err;
};

// Adds the program name as element 0 before taking the pointers, since they must refer to the
// strings in their final place. The normal output is dropped; these tests need the error text
// alone.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quorvel");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    Parsed parsed;
    std::ostringstream out, err;
    parsed.result = CommandLine().parse(static_cast<int>(argv.size()), argv.data(), parsed.options, out, err);
    parsed.err = err.str();
    return parsed;
}

// Runs the program to its end; its exit status (its output is not looked at).
int runProgram(const std::vector<std::string>& args) { return ProgramRun::run(args, {}).status; }

// Opened in binary mode and read whole, because decode works on bytes in memory and not on a file.
engine::Image readPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return engine::Image::decode(bytes.data(), bytes.size());
}

TEST(DrawingOptions, ScreenshotRealtimeAndWindowSizeAreTaken) {
    TempDir dir;
    const auto parsed = parse({"--screenshot", dir.file("shot.png"), "--realtime", "--window", "960x720"});
    ASSERT_EQ(parsed.result.next, CommandLine::Next::Run) << parsed.err;
    EXPECT_EQ(parsed.options.screenshot, dir.file("shot.png"));
    EXPECT_TRUE(parsed.options.realtime);
    // The height 720 is also the default, so it is the width, 960 against 1280, that shows the
    // option took effect.
    EXPECT_EQ(parsed.options.picture.width, 960);
    EXPECT_EQ(parsed.options.picture.height, 720);
    const auto defaults = parse({});
    EXPECT_EQ(defaults.options.picture.width, 1280);
    EXPECT_EQ(defaults.options.picture.height, 720);
    EXPECT_TRUE(defaults.options.screenshot.empty());
    EXPECT_FALSE(defaults.options.realtime);
}

TEST(DrawingOptions, BadValuesAreRefusedByName) {
    TempDir dir;
    // Renaming the picture over any of these would replace it.
    std::filesystem::create_directory(dir.file("folder"));
    // A pipe and a link both exist as names but are no plain files. The target of the link does
    // exist, so a refusal must come from the link itself.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    std::ofstream(dir.file("real.png")) << "kept";
    std::filesystem::create_symlink(dir.file("real.png"), dir.file("link.png"));
    const std::vector<std::vector<std::string>> cases = {
        {"--window", "1280"},
        {"--window", "0x720"},
        {"--window", "x"},
        {"--window", "1280x-720"},
        {"--window", "99999x1"},
        {"--screenshot", dir.file("no/such/folder/shot.png")},
        {"--screenshot", ""},
        {"--screenshot", dir.file("folder")},
        {"--screenshot", dir.file("fifo")},
        {"--screenshot", dir.file("link.png")},
        {"--screenshot", "/dev/null"},
    };
    for (const auto& args : cases) {
        const auto parsed = parse(args);
        EXPECT_EQ(parsed.result.exitCode, CommandLine::kUsageError) << args[0] << " " << args[1];
        // Just the option's name has to appear in the error; the rest of the wording is left open
        // here.
        EXPECT_NE(parsed.err.find(args[0]), std::string::npos) << parsed.err;
    }
}

// An empty size stands for a run without --window and expects the default 1280x720.
TEST(DrawingOptions, HeadlessRunWritesTheScreenshotWithoutADisplay) {
    TempDir dir;
    for (const auto& [size, width, height] :
         {std::tuple<std::string, int, int>{"", 1280, 720}, {"640x360", 640, 360}}) {
        // Each run gets its own file, "shot.png" and "shot640x360.png", so the second cannot pass
        // with the picture of the first.
        const std::string shot = dir.file("shot" + size + ".png");
        // The frame count lets the run end by itself, and the writable path keeps its files inside
        // the temporary folder.
        std::vector<std::string> args{"--headless",      "--frames",      "30", "--screenshot", shot, "--quiet",
                                      "--writable-path", dir.file("data")};
        if (!size.empty()) args.insert(args.end(), {"--window", size});
        ASSERT_EQ(runProgram(args), 0);
        const engine::Image image = readPng(shot);
        EXPECT_EQ(image.getWidth(), width);
        EXPECT_EQ(image.getHeight(), height);
    }
}

}  // namespace
