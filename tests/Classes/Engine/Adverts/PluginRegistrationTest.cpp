/*
 * Launches AppEntry once and checks that the plugin singletons then have their game-side adapters
 * as listeners and that the app key and store settings have arrived. The Director, the file paths
 * and the user defaults are set afresh before the launch, so that state left by other tests does
 * not decide the outcome. A few frames later the push user id must have reached OneSignalHandler.
 * The singletons outlive the test, so it ends by clearing up after itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/AdsPlugin/AdsActionHandler.h"
#include "Engine/Adverts/AdMobHandler.h"
#include "Engine/AppEntry.h"
#include "Engine/GameEngine.h"
#include "Engine/OneSignal/OneSignalHandler.h"
#include "Engine/PlayServices/PlayServicesListener.h"
#include "Platforms/FaceBookHandler.h"
#include "TempDir.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "plugins/PluginKit.h"
#include "plugins/ads/AdMob.h"
#include "plugins/ads/Ads.h"
#include "plugins/playgames/PlayGames.h"
#include "plugins/push/Push.h"
#include "plugins/social/SocialPlugin.h"

namespace {

TEST(PluginRegistrationTest, LaunchGivesEveryPluginItsAdapterAndStartsIt) {
    TempDir writable;
    engine::Director::destroyInstance();
    engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
    engine::FileUtils::getInstance()->setWritablePath(writable.path().string());
    // Dropped after the writable path has changed, so that the next use makes a new instance.
    engine::UserDefault::destroyInstance();
    // Push starts out reset, so its initialized state further down has to come from the launch.
    plugins::Push::getInstance().reset();

    auto app = std::make_unique<AppEntry>();
    ASSERT_TRUE(app->applicationDidFinishLaunching());

    const auto& kit = plugins::PluginKit::getInstance();
    EXPECT_TRUE(kit.isInitialized());
    EXPECT_TRUE(plugins::PluginKit::isHex(kit.getAppKey(), 32));
    EXPECT_EQ(kit.getStoreName(), "googleplay");
    EXPECT_FALSE(kit.isDebug());
    EXPECT_EQ(plugins::PlayGames::getInstance().getListener(), PlayServicesListener::getInstance());
    EXPECT_EQ(plugins::Push::getInstance().getListener(), OneSignalHandler::getInstance());
    EXPECT_EQ(plugins::SocialPlugin::getInstance().getListener(), FaceBookHandler::getInstance());
    EXPECT_TRUE(plugins::SocialPlugin::getInstance().isInitialized());
    EXPECT_EQ(plugins::Ads::getInstance().getListener(), AdsActionHandler::getInstance());
    EXPECT_EQ(plugins::AdMob::getInstance().getListener(), AdMobHandler::getInstance());
    EXPECT_TRUE(plugins::Push::getInstance().isInitialized());
    EXPECT_TRUE(plugins::Ads::getInstance().isInitialized());
    EXPECT_TRUE(plugins::AdMob::getInstance().isInitialized());

    // Three frames give the plugin's user id time to reach the handler.
    for (int i = 0; i < 3; ++i) engine::Director::getInstance()->drawScene();
    EXPECT_EQ(OneSignalHandler::getPushUserId(), plugins::Push::getInstance().getUserId());

    // The engine is released while the app still exists; the plugins and base singletons follow
    // once both are gone.
    GameEngine::release();
    app.reset();
    plugins::Push::getInstance().reset();
    plugins::Ads::getInstance().reset();
    plugins::AdMob::getInstance().reset();
    plugins::PlayGames::getInstance().reset();
    engine::UserDefault::destroyInstance();
    engine::Director::destroyInstance();
}

}  // namespace
