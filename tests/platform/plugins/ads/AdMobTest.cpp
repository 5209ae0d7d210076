/*
 * Runs the AdMob service frame by frame and compares two records: what the fake presenter was told
 * to draw, and the callbacks that reached the Recorder, in order. A test calls the service, lets
 * frames or seconds pass so that loads, closings and answers can happen, then checks both. Cards
 * and the strip react at once, while the listener hears of it in a later frame, so the expected
 * lists depend on enough frames having run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdServiceFixture.h"
#include "plugins/ads/AdMob.h"
#include "plugins/ads/AdMobListener.h"

namespace {

using plugins::AdMob;

class Recorder : public plugins::AdMobListener {
public:
    std::vector<std::string> calls;
    void adViewDidReceiveAd(const std::string& name) override { calls.push_back("received " + name); }
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& error) override {
        calls.push_back("failed " + name + ": " + error);
    }
    void adViewWillPresentScreen(const std::string& name) override { calls.push_back("willPresent " + name); }
    void adViewDidDismissScreen(const std::string& name) override { calls.push_back("didDismiss " + name); }
    void adViewWillDismissScreen(const std::string& name) override { calls.push_back("willDismiss " + name); }
    void adViewWillLeaveApplication(const std::string& name) override { calls.push_back("leave " + name); }
    void reward(const std::string& name, const std::string& currency, double amount) override {
        // std::to_string writes a double with six decimals, so an amount of 1 is recorded as
        // "1.000000".
        calls.push_back("reward " + name + " " + currency + " " + std::to_string(amount));
    }
};

class AdMobTest : public AdServiceFixture<AdMob, Recorder> {
protected:
    // Brings an ad to the loaded state and then drops its "received" entry, so a test's expected
    // list starts with what it does itself. A failing ASSERT leaves only this helper; the calling
    // test still runs on.
    void load(const std::string& name) {
        ads().cache(name);
        seconds(AdMob::kLoadSeconds);
        ASSERT_TRUE(ads().available(name));
        recorder.calls.clear();
    }
};

TEST_F(AdMobTest, InitLoadsTheThreeAds) {
    ads().init();
    EXPECT_TRUE(ads().isInitialized());
    // init() only starts the loads. Their answers need this wait, and the list below also fixes
    // their order.
    seconds(AdMob::kLoadSeconds);
    for (const char* name : {AdMob::kBanner, AdMob::kFullscreen, AdMob::kVideo}) EXPECT_TRUE(ads().available(name));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"received banner", "received fullscreen", "received video"}));
}

TEST_F(AdMobTest, CachedAdBecomesAvailableAMomentLater) {
    ads().cache(AdMob::kFullscreen);
    // Ten frames are a sixth of a second at the fixture's 60 frames per second, still inside the
    // loading time.
    frames(10);
    EXPECT_FALSE(ads().available(AdMob::kFullscreen));
    EXPECT_TRUE(recorder.calls.empty());
    seconds(AdMob::kLoadSeconds);
    EXPECT_TRUE(ads().available(AdMob::kFullscreen));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"received fullscreen"});

    // Caching what is loaded (or loading) changes nothing and answers nothing.
    ads().cache(AdMob::kFullscreen);
    seconds(1.0f);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(AdMobTest, AnAdThatIsNotLoadedIsNotShown) {
    ads().show(AdMob::kVideo);
    ads().show(AdMob::kBanner);
    // An ignored show() is not remembered or answered later either; these frames give a late
    // callback the chance to turn up.
    frames(5);
    EXPECT_FALSE(ads().isShowing(AdMob::kVideo));
    EXPECT_FALSE(presenter.stripShown);
    EXPECT_TRUE(presenter.cards.empty());
    EXPECT_TRUE(recorder.calls.empty());
}

// Ad names are case sensitive: "Banner" is unknown although "banner" exists. The load time passes
// in silence first, which shows that a failure takes longer to be reported than a success.
TEST_F(AdMobTest, UnknownAdFailsToLoadSlowly) {
    ads().cache("Banner");
    seconds(AdMob::kLoadSeconds);
    EXPECT_TRUE(recorder.calls.empty());
    seconds(AdMob::kFailureSeconds);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], "failed Banner: no ad unit named 'Banner'");
    EXPECT_FALSE(ads().available("Banner"));
}

TEST_F(AdMobTest, BannerIsAStripThatStaysLoadedAndLeavesTheApplicationOnAClick) {
    load(AdMob::kBanner);
    ads().show(AdMob::kBanner);
    EXPECT_TRUE(presenter.stripShown);
    EXPECT_TRUE(ads().available(AdMob::kBanner));
    EXPECT_NE(presenter.stripTitle.find("banner"), std::string::npos);
    presenter.stripClick();
    // The click reaches the listener through a frame, so the list is compared only after two of
    // them.
    frames(2);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"leave banner"});
    // Hiding a banner takes the strip away but keeps the ad loaded, unlike a card, which is used
    // up once it has closed.
    ads().hide(AdMob::kBanner);
    EXPECT_FALSE(presenter.stripShown);
    EXPECT_TRUE(ads().available(AdMob::kBanner));
}

TEST_F(AdMobTest, CardClosesByItselfAndAVideoWatchedToTheEndPays) {
    // The copy into std::string matters: == below then compares the text and + joins it, where two
    // const char* would compare addresses and not add at all.
    for (const std::string name : {AdMob::kFullscreen, AdMob::kVideo}) {
        SCOPED_TRACE(name);
        load(name);
        ads().show(name);
        ASSERT_EQ(presenter.cards.size(), 1u);
        frames(2);
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"willPresent " + name});
        // With the two frames above and the two spare ones in seconds(), this stops 26 frames
        // before the card's end (-30 + 4). The next half second adds 32 frames and so ends 6
        // frames past it.
        seconds(AdMob::kCardSeconds - 0.5f);
        EXPECT_TRUE(ads().isShowing(name));
        seconds(0.5f);
        EXPECT_TRUE(presenter.cards.empty());
        EXPECT_FALSE(ads().available(name));
        std::vector<std::string> expected{"willPresent " + name};
        // The reward is paid before the card announces its closing, so it has to stand between
        // willPresent and willDismiss.
        if (name == AdMob::kVideo) expected.push_back("reward video coins 1.000000");
        expected.push_back("willDismiss " + name);
        expected.push_back("didDismiss " + name);
        EXPECT_EQ(recorder.calls, expected);
        recorder.calls.clear();
    }
}

TEST_F(AdMobTest, ClickClosesACardEarlyWithoutReward) {
    load(AdMob::kVideo);
    ads().show(AdMob::kVideo);
    frames(30);
    presenter.clickTopCard();
    EXPECT_TRUE(presenter.cards.empty());
    // Runs on past the moment the card would have closed by itself, so a reward or a second
    // dismissal from a timer still running would show up in the list.
    seconds(AdMob::kCardSeconds);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"willPresent video", "willDismiss video", "didDismiss video"}));
}

TEST_F(AdMobTest, TurnedOffNoAdIsEverAvailable) {
    load(AdMob::kBanner);
    ads().show(AdMob::kBanner);
    // Turning ads off removes the visible strip at once and also makes the banner that was already
    // loaded unavailable.
    ads().setAdsEnabled(false);
    EXPECT_FALSE(presenter.stripShown);
    for (const char* name : {AdMob::kBanner, AdMob::kFullscreen, AdMob::kVideo, "other"}) ads().cache(name);
    // Waits longer than a failure takes, so the empty list proves that even the unknown name
    // "other" gets no answer while ads are off.
    seconds(AdMob::kFailureSeconds + 1.0f);
    for (const char* name : {AdMob::kBanner, AdMob::kFullscreen, AdMob::kVideo}) EXPECT_FALSE(ads().available(name));
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(AdMobTest, WithoutListenerTheAnswersAreDropped) {
    ads().cache(AdMob::kBanner);
    // Removed while the load is under way: the ad must still become available, only its answer has
    // nowhere to go.
    ads().setListener(nullptr);
    seconds(AdMob::kLoadSeconds);
    EXPECT_TRUE(ads().available(AdMob::kBanner));
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
