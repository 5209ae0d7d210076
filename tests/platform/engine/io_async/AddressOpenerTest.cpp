/*
 * Covers opening an address in two halves. The fixture swaps the launcher for a recorder, so
 * open() can be checked for the exact arguments it would start without starting anything. The
 * spawn tests run real programs, which finish in their own time, so their effects are polled for
 * up to a deadline.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Eventually.h"
#include "LogCapture.h"
#include "engine/device/AddressOpener.h"

namespace {

using engine::AddressOpener;

class AddressOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures the fixture, so TearDown has to take it out before the members it
        // writes to are destroyed.
        AddressOpener::setLauncher([this](const std::vector<std::string>& arguments) {
            launches.push_back(arguments);
            return launcherResult;
        });
    }
    void TearDown() override { AddressOpener::setLauncher(nullptr); }

    std::vector<std::vector<std::string>> launches;
    bool launcherResult = true;
};

TEST_F(AddressOpenerTest, AddressIsOneArgumentOfTheSystemOpener) {
    // Spaces, quotes and shell characters must arrive unchanged as a single argument; splitting or
    // quoting would alter the recorded list.
    const std::string address = "https://example.invalid/a b?x=1;rm -rf ~&y=$(id)'\"";
    EXPECT_TRUE(AddressOpener::open(address));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", address}));
}

TEST_F(AddressOpenerTest, ReportsWhetherTheOpenerStartedAndRefusesOptionLikeAddresses) {
    launcherResult = false;
    EXPECT_FALSE(AddressOpener::open("market://details?id=com.example"));
    EXPECT_EQ(launches.size(), 1u);
    launcherResult = true;
    // The launcher would succeed now, so false together with an unchanged launch count shows that
    // these are refused before it is called. A leading dash would be read as an option by the
    // opener.
    EXPECT_FALSE(AddressOpener::open(""));
    EXPECT_FALSE(AddressOpener::open("--version"));
    EXPECT_EQ(launches.size(), 1u);
}

TEST(AddressOpenerSpawn, ArgumentsReachTheProgramUnsplitAndMissingProgramsFail) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("opener-" + std::to_string(::getpid()) + "-" +
                      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    // With a shell or splitting at spaces in between, touch would create other names and this
    // exact path would never appear.
    const std::string tricky = (dir / "a b;touch c").string();
    ASSERT_TRUE(AddressOpener::spawnDetached({"touch", tricky}));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(tricky) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(tricky));
    EXPECT_FALSE(AddressOpener::spawnDetached({"quorvel-no-such-program"}));
    EXPECT_FALSE(AddressOpener::spawnDetached({}));
    std::filesystem::remove_all(dir);
}

TEST(AddressOpenerSpawn, WhatTheProgramPrintsGoesToTheLogLineByLine) {
    LogCapture log;
    // The last text has no newline, yet it must be logged once the output ends. Both streams are
    // captured, and each line gets the program's name in front.
    ASSERT_TRUE(AddressOpener::spawnDetached({"sh", "-c", "echo to the output; echo to the errors >&2; printf last"}));
    // Looks for a whole message at any position, since lines from the two streams may arrive in
    // either order.
    const auto logged = [&log](const std::string& text) {
        for (const std::string& message : log.messages())
            if (message == text) return true;
        return false;
    };
    EXPECT_TRUE(eventually([&] { return logged("sh: to the output"); }));
    EXPECT_TRUE(eventually([&] { return logged("sh: to the errors"); }));
    EXPECT_TRUE(eventually([&] { return logged("sh: last"); }));
}

}  // namespace
