/*
 * Copies the built program into a temporary prefix, starts it from an unrelated folder and checks
 * where it looks for its assets. The fixture prepares bin and share, and runFrom() returns the
 * exit status together with everything printed. Only the first test adds share/quorvel; the second
 * leaves it out to see the failure.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Finished {
    int status = -1;
    std::string output;
};

// The program at program, started in folder with its log on the terminal.
Finished runFrom(const fs::path& folder, const fs::path& program, const fs::path& data) {
    // The single quotes keep paths with spaces whole, and 2>&1 is needed because popen() passes on
    // standard output alone.
    const std::string command = "cd '" + folder.string() + "' && '" + program.string() +
                                "' --headless --frames 2 --verbose --writable-path '" + data.string() + "' 2>&1";
    Finished run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // An end by a signal has no exit status and counts as -1, like a pipe that never opened.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A prefix laid out as the install rules lay it out: bin/quorvel and share/quorvel.
class InstalledLayout : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(prefix.path() / "bin");
        fs::create_directories(prefix.path() / "share");
        // A real copy, since a link could be followed back to the build folder and the assets
        // there.
        fs::copy_file(QUORVEL_BINARY_DIR "/quorvel", program);
    }
    // prefix must stay above program, whose initial value is built from it: members are
    // initialized in the order they are declared.
    TempDir prefix, elsewhere;
    const fs::path program = prefix.path() / "bin" / "quorvel";
};

TEST_F(InstalledLayout, TheProgramFindsItsAssetsBelowItsPrefixFromAnyFolder) {
    fs::create_directory_symlink(QUORVEL_BINARY_DIR "/assets", prefix.path() / "share" / "quorvel");
    const Finished run = runFrom(elsewhere.path(), program, elsewhere.path() / "data");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("resources " + (prefix.path() / "share" / "quorvel").string() + "/"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("run ended after 2 frames"), std::string::npos) << run.output;
}

TEST_F(InstalledLayout, WithoutItsAssetsTheProgramNamesTheFolderItLookedInAndFails) {
    const Finished run = runFrom(elsewhere.path(), program, elsewhere.path() / "data");
    EXPECT_EQ(run.status, 1) << run.output;
    // The whole output is compared, so despite --verbose nothing else may be printed. The folder
    // named is bin/assets, beside the program, and not share/quorvel.
    EXPECT_EQ(run.output,
              "quorvel: the resource folder " + (prefix.path() / "bin" / "assets").string() + " does not exist\n");
}

}  // namespace
