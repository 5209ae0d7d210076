/*
 * Tests the real AdScreenPresenter on a running scene, with taps sent through the event
 * dispatcher. A touch listener on the scene stands for the game behind the ads: touchesBehind
 * grows only when an ad lets a touch through. AdMob loads and shows the ads, the presenter turns
 * them into nodes of the current scene, and a tap on one travels back through AdMob to the Counter
 * after a frame or two.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "plugins/ads/AdMob.h"
#include "plugins/ads/AdMobListener.h"
#include "plugins/ads/AdScreenPresenter.h"

namespace {

using plugins::AdMob;

// Counts just the two callbacks that the tests check, a left application and a dismissed screen,
// and ignores the rest.
class Counter : public plugins::AdMobListener {
public:
    int leave = 0, dismissed = 0;
    void adViewDidReceiveAd(const std::string&) override {}
    void adViewDidFailToReceiveAdWithError(const std::string&, const std::string&) override {}
    void adViewWillPresentScreen(const std::string&) override {}
    void adViewDidDismissScreen(const std::string&) override { ++dismissed; }
    void adViewWillDismissScreen(const std::string&) override {}
    void adViewWillLeaveApplication(const std::string&) override { ++leave; }
    void reward(const std::string&, const std::string&, double) override {}
};

class AdScreenPresenterTest : public ::testing::Test {
protected:
    // The scene must be running before an ad is shown, since the presenter adds its nodes to it.
    // AdMob is a singleton that may carry state from another test, so it is reset before it gets
    // this test's listener and presenter.
    void SetUp() override {
        engine::Director::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_SOURCE_DIR "/assets");
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        presenter = std::make_unique<plugins::AdScreenPresenter>();
        ads().reset();
        ads().setAdsEnabled(true);
        ads().setListener(&counter);
        ads().setPresenter(presenter.get());
        // What the game would get behind the ads.
        behind = engine::EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBehind;
            // Returning true claims the touch, as a game control would.
            return true;
        };
        // Tied to the scene itself, so the tests can expect ad nodes lying on that scene to be
        // asked first.
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(behind, scene);
    }
    // The order matters: AdMob is reset while its presenter and listener still exist, then lets go
    // of both, because the singleton outlives this fixture. The presenter is destroyed next,
    // before the director that runs the scene with its nodes.
    void TearDown() override {
        ads().reset();
        ads().setPresenter(nullptr);
        ads().setListener(nullptr);
        presenter.reset();
        engine::Director::destroyInstance();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static AdMob& ads() { return AdMob::getInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director()->drawScene();
    }
    void tap(float x, float y) {
        director()->getEventDispatcher()->dispatchTouchBegan(1, {x, y});
        director()->getEventDispatcher()->dispatchTouchEnded(1, {x, y});
    }
    void load(const char* name) {
        ads().cache(name);
        // The cast drops a fraction of a frame; three extra frames make up for it and leave time
        // for the answer.
        frames(static_cast<int>(AdMob::kLoadSeconds * 60) + 3);
        ASSERT_TRUE(ads().available(name));
    }

    engine::Scene* scene = nullptr;
    std::unique_ptr<plugins::AdScreenPresenter> presenter;
    engine::EventListenerTouchOneByOne* behind = nullptr;
    int touchesBehind = 0;
    Counter counter;
};

TEST_F(AdScreenPresenterTest, BannerStripAtTheBottomTakesOnlyItsOwnTouches) {
    load(AdMob::kBanner);
    ads().show(AdMob::kBanner);
    engine::Node* strip = presenter->getStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getParent(), scene);
    EXPECT_EQ(strip->getBoundingBox().getMinY(), 0);
    EXPECT_FLOAT_EQ(strip->getBoundingBox().getMidX(), 640);

    // High above the strip the touch goes through to the game. The next tap, at y 20, lands on the
    // strip: the count stays at 1 and the application is left instead.
    tap(640, 600);
    EXPECT_EQ(touchesBehind, 1);
    tap(640, 20);
    EXPECT_EQ(touchesBehind, 1);
    frames(2);
    EXPECT_EQ(counter.leave, 1);

    ads().hide(AdMob::kBanner);
    EXPECT_EQ(presenter->getStrip(), nullptr);
    // No child remains, so the strip's node was really removed and not just made invisible.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(AdScreenPresenterTest, CardTakesEveryTouchAndAClickClosesIt) {
    load(AdMob::kFullscreen);
    ads().show(AdMob::kFullscreen);
    ASSERT_EQ(presenter->getCardCount(), 1u);
    EXPECT_EQ(presenter->getTopCard()->getParent(), scene);
    // A tap near the edge still counts as a click on the card. The card is gone right away, but
    // its dismissal is reported only after frames.
    tap(10, 700);
    EXPECT_EQ(touchesBehind, 0);
    EXPECT_EQ(presenter->getCardCount(), 0u);
    EXPECT_FALSE(ads().isShowing(AdMob::kFullscreen));
    frames(2);
    EXPECT_EQ(counter.dismissed, 1);
    // The same spot again: now the touch gets through, so the closed card no longer takes touches.
    tap(10, 700);
    EXPECT_EQ(touchesBehind, 1);
}

TEST_F(AdScreenPresenterTest, AdsFollowANewScene) {
    load(AdMob::kVideo);
    ads().show(AdMob::kVideo);
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    // Lets the scene change take place and the presenter move the open card over to the new scene.
    frames(2);
    EXPECT_EQ(presenter->getTopCard()->getParent(), next);
}

}  // namespace
