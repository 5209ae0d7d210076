/*
 * Checks which addresses are opened for rating a game and for searching the store, without
 * starting a browser. The fixture puts in a launcher that only records, then registers the desktop
 * side; calls made through PlatformUtils end up in opened.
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
            // The address is the last argument of the command that would be started.
            opened.push_back(arguments.back());
            return true;
        });
        registerJavaSideDesktop([](const std::string&) {});
    }
    void TearDown() override {
        // The launcher holds a pointer to this fixture, so it must be gone before the fixture is.
        engine::AddressOpener::setLauncher({});
        BaseCode::PlatformUtils::setAddressOpener({});
    }

    std::vector<std::string> opened;
};

TEST_F(JavaSideDesktopTest, RateAndMoreGamesOpenTheWebStoreDirectly) {
    // A phone-store address would be handed to an opener that cannot tell it failed.
    BaseCode::PlatformUtils::rateApp("com.example.game");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string("https://") + QUORVEL_STORE_WEB_HOST + "/store/apps/details?id=com.example.game");

    opened.clear();
    BaseCode::PlatformUtils::searchApp("other game");
    ASSERT_EQ(opened.size(), 1u);
    // The space arrives as %20, and more parameters may follow the search text.
    EXPECT_EQ(opened[0].rfind("http://" QUORVEL_STORE_WEB_HOST "/store/search?q=other%20game", 0), 0u) << opened[0];
    for (const std::string& address : opened) EXPECT_NE(address.rfind("market://", 0), 0u);
}

}  // namespace
