/*
 * Checks that rating the game and asking for more games open its web page on the desktop. The
 * calls go in through PlatformUtils and come out at the launcher of AddressOpener, which is
 * replaced by one that records the address and starts nothing. Both hooks are shared by the whole
 * process, so each test sets them up and clears them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "JavaSideDesktop.h"
#include "Platforms/PlatformUtils.h"
#include "engine/device/AddressOpener.h"

namespace {

class JavaSideDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AddressOpener::setLauncher([this](const std::vector<std::string>& arguments) {
            opened.push_back(arguments.back());
            return true;
        });
        registerJavaSideDesktop([](const std::string&) {});
    }
    void TearDown() override {
        // The launcher holds a pointer to this object, so it must be gone before the object is.
        engine::AddressOpener::setLauncher({});
        BaseCode::PlatformUtils::setAddressOpener({});
    }

    std::vector<std::string> opened;
};

TEST_F(JavaSideDesktopTest, RateAndMoreGamesOpenTheGamesWebPageOnce) {
    EXPECT_TRUE(BaseCode::PlatformUtils::rateApp("com.example.game"));
    EXPECT_EQ(opened, std::vector<std::string>{QUORVEL_WEB_PAGE});

    opened.clear();
    EXPECT_TRUE(BaseCode::PlatformUtils::searchApp("other game"));
    EXPECT_EQ(opened, std::vector<std::string>{QUORVEL_WEB_PAGE});
}

TEST_F(JavaSideDesktopTest, WithoutAWorkingOpenerRateAndMoreGamesSaySo) {
    // Takes the place of the launcher from SetUp and reports failure, so the two calls must return
    // false; between them they make three attempts.
    engine::AddressOpener::setLauncher([this](const std::vector<std::string>& arguments) {
        opened.push_back(arguments.back());
        return false;
    });
    EXPECT_FALSE(BaseCode::PlatformUtils::rateApp("com.example.game"));
    EXPECT_FALSE(BaseCode::PlatformUtils::searchApp("other game"));
    // Phone-store addresses never reach the opener.
    EXPECT_EQ(opened.size(), 3u);
    for (const std::string& address : opened) EXPECT_EQ(address, QUORVEL_WEB_PAGE);
}

}  // namespace
