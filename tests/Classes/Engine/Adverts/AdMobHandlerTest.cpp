/*
 * Exercises AdMobHandler as the listener of the AdMob plugin: loading and showing ads, loading
 * again after a dismissal or failure, and adding up rewards. The fixture connects the two around
 * each test, and seconds() drives the Director, whose frames let the plugin's load, failure and
 * card times run out. Results are read from the captured log, the plugin's state and the reward
 * total, which lives on in the handler singleton from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Adverts/AdMobHandler.h"
#include "LogCapture.h"
#include "engine/base/Director.h"
#include "plugins/ads/AdMob.h"

namespace {

using plugins::AdMob;

class AdMobHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        plugin().reset();
        plugin().setAdsEnabled(true);
        plugin().setListener(AdMobHandler::getInstance());
    }
    void TearDown() override {
        plugin().reset();
        plugin().setListener(nullptr);
        engine::Director::destroyInstance();
    }
    static AdMob& plugin() { return AdMob::getInstance(); }
    static AdMobHandler& handler() { return *AdMobHandler::getInstance(); }
    // Rounds to whole frames at 60 a second and adds two to get past the deadline: 0.1 gives 6 + 2
    // = 8 frames.
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f) + 2; i < n; ++i)
            engine::Director::getInstance()->drawScene();
    }

    LogCapture log;
};

TEST_F(AdMobHandlerTest, ShowBannerFirstLoadsThenShows) {
    // With no banner loaded, this call only starts the load; the second call, after the load time,
    // shows it.
    AdMobHandler::showBanner();
    EXPECT_FALSE(plugin().isShowing(AdMobHandler::kBanner));
    seconds(AdMob::kLoadSeconds);
    EXPECT_EQ(log.countMessage("adViewDidReceiveAd: banner"), 1);
    ASSERT_TRUE(AdMobHandler::isAvailable(AdMobHandler::kBanner));
    AdMobHandler::showBanner();
    EXPECT_TRUE(plugin().isShowing(AdMobHandler::kBanner));
}

TEST_F(AdMobHandlerTest, ShownFullScreenAdsAreLoadedAgainWhenDismissed) {
    for (const char* name : {AdMobHandler::kFullscreen, AdMobHandler::kVideo}) {
        SCOPED_TRACE(name);
        plugin().cache(name);
        seconds(AdMob::kLoadSeconds);
        AdMobHandler::show(name);
        seconds(AdMob::kCardSeconds + 0.1f);
        EXPECT_EQ(log.countMessage(std::string("adViewWillPresentScreen: ") + name), 1);
        EXPECT_EQ(log.countMessage(std::string("adViewWillDismissScreen: ") + name), 1);
        EXPECT_EQ(log.countMessage(std::string("adViewDidDismissScreen: ") + name), 1);
        // The reload has only just begun, so the ad stays unavailable until the load time has
        // passed.
        EXPECT_FALSE(AdMobHandler::isAvailable(name));
        seconds(AdMob::kLoadSeconds);
        EXPECT_TRUE(AdMobHandler::isAvailable(name));
    }
}

TEST_F(AdMobHandlerTest, DismissOfAnotherNameLoadsNothing) {
    // Names are matched with their case, so "Banner" and "VIDEO" count as unknown, just like the
    // empty name.
    for (const char* name : {"Banner", "VIDEO", "other", ""}) handler().adViewWillDismissScreen(name);
    // The wait goes past the failure time because a load started for "Banner" would have logged
    // its error by then.
    seconds(AdMob::kFailureSeconds + 1.0f);
    EXPECT_EQ(log.countMessage("adViewDidFailToReceiveAdWithError: Banner, error: no ad unit named 'Banner'"), 0);
    for (const char* name : {"banner", "fullscreen", "video"}) EXPECT_FALSE(AdMobHandler::isAvailable(name));
}

TEST_F(AdMobHandlerTest, FailedLoadIsTriedAgain) {
    plugin().cache("house");
    seconds(AdMob::kFailureSeconds);
    EXPECT_EQ(log.countMessage("adViewDidFailToReceiveAdWithError: house, error: no ad unit named 'house'"), 1);
    // The test makes no second cache() call; the second error comes from the handler's own retry.
    seconds(AdMob::kFailureSeconds);
    EXPECT_EQ(log.countMessage("adViewDidFailToReceiveAdWithError: house, error: no ad unit named 'house'"), 2);
}

TEST_F(AdMobHandlerTest, BannerClickAndRewardsAreOnlyLogged) {
    plugin().cache(AdMobHandler::kBanner);
    seconds(AdMob::kLoadSeconds);
    AdMobHandler::showBanner();
    plugin().click(AdMobHandler::kBanner);
    seconds(0.1f);
    EXPECT_EQ(log.countMessage("adViewWillLeaveApplication: banner"), 1);

    const int before = handler().getRewardTotal();
    // Fractions are not carried from one reward to the next: 0.6 twice adds 0, although the sum is
    // 1.2. Likewise 2.9 adds 2.
    handler().reward("video", "coins", 0.6);
    handler().reward("video", "coins", 0.6);
    EXPECT_EQ(handler().getRewardTotal(), before);
    handler().reward("video", "coins", 2.9);
    EXPECT_EQ(handler().getRewardTotal(), before + 2);
    EXPECT_EQ(log.countMessage("reward: video, currency: coins, amount: 2.90, total: " + std::to_string(before + 2)),
              1);
}

TEST_F(AdMobHandlerTest, WatchedVideoAddsItsRewardThroughThePlugin) {
    const int before = handler().getRewardTotal();
    plugin().cache(AdMobHandler::kVideo);
    seconds(AdMob::kLoadSeconds);
    AdMobHandler::show(AdMobHandler::kVideo);
    seconds(AdMob::kCardSeconds + 0.1f);
    EXPECT_EQ(handler().getRewardTotal(), before + 1);
}

TEST_F(AdMobHandlerTest, RewardTotalNeverOverflows) {
    handler().reward("video", "coins", 1e300);
    EXPECT_EQ(handler().getRewardTotal(), std::numeric_limits<int>::max());
    // NaN must leave the total as it was.
    handler().reward("video", "coins", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(handler().getRewardTotal(), std::numeric_limits<int>::max());
    // It is the sum that is limited, not the amount: limiting -1e300 to the int minimum first
    // would give maximum + minimum = -1.
    handler().reward("video", "coins", -1e300);
    EXPECT_EQ(handler().getRewardTotal(), std::numeric_limits<int>::min());
    // The cast comes before the minus because negating the int minimum would overflow int. The
    // amount, 2147483648, is one above the int maximum and brings the total back to exactly 0.
    handler().reward("video", "coins", -static_cast<double>(std::numeric_limits<int>::min()));
    EXPECT_EQ(handler().getRewardTotal(), 0);
}

}  // namespace
