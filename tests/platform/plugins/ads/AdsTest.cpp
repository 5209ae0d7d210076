/*
 * Checks the order of the events the Ads service reports for one ad: loaded, watched to the end,
 * clicked away, or turned off. Each callback becomes one line of text in the Recorder, and
 * action() builds the expected line in the same format. Time passes by drawing frames, and the
 * fake presenter shows whether a card is up and clicks it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdServiceFixture.h"
#include "plugins/ads/Ads.h"
#include "plugins/ads/AdsListener.h"

namespace {

using plugins::Ads;
using L = plugins::AdsListener;

class Recorder : public plugins::AdsListener {
public:
    std::vector<std::string> calls;
    void onAdAction(const std::string& unit, const std::string& placement, int type) override {
        // The quotes keep an empty placement visible, as in "action default '' 2" for type 2.
        calls.push_back("action " + unit + " '" + placement + "' " + std::to_string(type));
    }
    void onRewardAction(const std::string& unit, const std::string& placement, float amount, bool ok) override {
        calls.push_back("reward " + unit + " '" + placement + "' " + std::to_string(amount) + (ok ? " yes" : " no"));
    }
};

// Must match the format of onAdAction above; the unit is fixed to "default", the one these tests
// expect.
std::string action(int type, const std::string& placement = "") {
    return "action default '" + placement + "' " + std::to_string(type);
}

using AdsTest = AdServiceFixture<Ads, Recorder>;

TEST_F(AdsTest, InitReportsTheDefaultAdLoaded) {
    ads().init();
    seconds(Ads::kLoadSeconds);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{action(L::LOADED)});
}

TEST_F(AdsTest, AdWatchedToTheEndPaysTheReward) {
    // No init() is needed first, and the card is up before any frame is drawn.
    ads().playAd("level_end");
    EXPECT_EQ(presenter.cards.size(), 1u);
    ads().playAd("again");  // ignored while one plays
    EXPECT_EQ(presenter.cards.size(), 1u);
    seconds(Ads::kCardSeconds + 0.1f);
    EXPECT_FALSE(ads().isPlaying());
    EXPECT_TRUE(presenter.cards.empty());
    // The reward's events lie inside the ad's own, and the payment comes after REWARD_ENDED but
    // before AD_ENDED. "again" appears nowhere, so the ignored call was not queued.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{action(L::AD_STARTED, "level_end"), action(L::REWARD_STARTED, "level_end"),
                                        action(L::REWARD_ENDED, "level_end"), "reward default 'level_end' 1.000000 yes",
                                        action(L::AD_ENDED, "level_end")}));
}

TEST_F(AdsTest, ClickedAdIsCancelled) {
    ads().playAd();
    seconds(1.0f);
    presenter.clickTopCard();
    // Outlasts the card's full time to show that nothing ends or pays a second time. A cancelled
    // ad still calls onRewardAction, with amount 0 and "no".
    seconds(Ads::kCardSeconds);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{action(L::AD_STARTED), action(L::REWARD_STARTED),
                                                        action(L::CLICKED), action(L::REWARD_CANCELED),
                                                        "reward default '' 0.000000 no", action(L::AD_CANCELED)}));
}

TEST_F(AdsTest, TurnedOffTheAdFailsToLoad) {
    ads().setAdsEnabled(false);
    ads().init();
    ads().playAd();
    seconds(Ads::kCardSeconds);
    EXPECT_TRUE(presenter.cards.empty());
    // One failure for init() and one for playAd(): each call is answered separately.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{action(L::LOAD_FAILED), action(L::LOAD_FAILED)}));
}

}  // namespace
