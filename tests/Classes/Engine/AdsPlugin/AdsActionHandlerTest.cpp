/*
 * Checks the exact text AdsActionHandler writes to the log for ad and reward events. The first two
 * tests call the handler directly with chosen values; the last makes it the listener of
 * plugins::Ads and steps the Director until a default ad has run through. LogCapture collects the
 * messages, and its counts show that a line came exactly once. Ads and the Director are shared
 * singletons, which is why the last test resets them both before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/AdsPlugin/AdsActionHandler.h"
#include "LogCapture.h"
#include "engine/base/Director.h"
#include "plugins/ads/Ads.h"

namespace {

TEST(AdsActionHandlerTest, ActionNamesWithNullOutsideTheTable) {
    const struct {
        int code;
        const char* name;
    } cases[] = {{0, "LOADED"},       {1, "LOAD_FAILED"},          {2, "CLICKED"},    {3, "REWARD_STARTED"},
                 {4, "REWARD_ENDED"}, {5, "REWARD_CANCELED"},      {6, "AD_STARTED"}, {7, "AD_CANCELED"},
                 {8, "AD_ENDED"},     {9, "ADACTIONTYPE_UNKNOWN"}, {10, "null"},      {-1, "null"},
                 {1000, "null"}};
    LogCapture log;
    for (const auto& c : cases) {
        AdsActionHandler::getInstance()->onAdAction("unit7", "menu", c.code);
        EXPECT_EQ(log.countMessage(std::string("onAdAction, ad_unit_id: unit7, zone_location_place_you_name_it: menu, "
                                               "action_type: ") +
                                   c.name),
                  1)
            << c.code;
        // Codes 10, -1 and 1000 give the same "null" line, so without clearing, the later two
        // would count 2 and 3.
        log.clear();
    }
}

TEST(AdsActionHandlerTest, RewardLine) {
    LogCapture log;
    AdsActionHandler::getInstance()->onRewardAction("unit7", "zone", 2.5f, true);
    // 0.125 lies exactly halfway between 0.12 and 0.13; the expected 0.12 shows rounding to the
    // even digit, not up.
    AdsActionHandler::getInstance()->onRewardAction("unit7", "zone", 0.125f, false);
    EXPECT_EQ(
        log.countMessage("onRewardAction, ad_unit_id: unit7, zone_id: zone, reward_amount: 2.50, reward_succeed: YES"),
        1);
    EXPECT_EQ(
        log.countMessage("onRewardAction, ad_unit_id: unit7, zone_id: zone, reward_amount: 0.12, reward_succeed: NO"),
        1);
}

TEST(AdsActionHandlerTest, TestPlaysTheDefaultAdAndEveryAnswerIsLogged) {
    engine::Director::destroyInstance();
    auto& ads = plugins::Ads::getInstance();
    ads.reset();
    ads.setAdsEnabled(true);
    ads.setListener(AdsActionHandler::getInstance());
    LogCapture log;
    AdsActionHandler::getInstance()->test();
    EXPECT_EQ(log.countMessage("play default ad"), 1);
    EXPECT_TRUE(ads.isPlaying());
    // Runs 60 frames for each second of the card plus half a second, so that the closing events
    // have arrived.
    for (int i = 0; i < static_cast<int>((plugins::Ads::kCardSeconds + 0.5f) * 60); ++i)
        engine::Director::getInstance()->drawScene();
    const std::string prefix = "onAdAction, ad_unit_id: default, zone_location_place_you_name_it: , action_type: ";
    for (const char* name : {"AD_STARTED", "REWARD_STARTED", "REWARD_ENDED", "AD_ENDED"})
        EXPECT_EQ(log.countMessage(prefix + name), 1) << name;
    EXPECT_EQ(
        log.countMessage("onRewardAction, ad_unit_id: default, zone_id: , reward_amount: 1.00, reward_succeed: YES"),
        1);
    ads.reset();
    ads.setListener(nullptr);
    engine::Director::destroyInstance();
}

}  // namespace
