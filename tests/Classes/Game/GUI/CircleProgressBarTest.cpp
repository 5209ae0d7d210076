/*
 * Runs the countdown clock in a real scene and steps time by drawing frames. playDec() starts the
 * arc at 100 percent; when the time is up the clock leaves its parent and then calls the finish
 * callback once. The tests look just before and just after that moment, and at a stopped clock, a
 * zero time and missing pictures.
 */
#include <gtest/gtest.h>

#include "Game/GUI/CircleProgressBar.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"

namespace {

class CircleProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_SOURCE_DIR "/assets");
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { engine::Director::destroyInstance(); }
    void seconds(float s) {
        // Counts 60 frames to the second; adding 0.5 rounds to the nearest frame, so 14.9 seconds
        // give 894 frames rather than one fewer through float error.
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i)
            engine::Director::getInstance()->drawScene();
    }

    engine::Scene* scene = nullptr;
};

TEST_F(CircleProgressBarTest, ArcRunsDownOverTheTimeThenTheNodeLeavesAndCallsBack) {
    CircleProgressBar* clock = CircleProgressBar::create("res/Game/time.png", "res/Game/time2.png");
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->isRunning());
    EXPECT_EQ(clock->getTotalTime(), 0.0f);
    int finished = 0;
    bool aliveInCallback = false;
    clock->setOnFinished([&] {
        ++finished;
        // The parent is already null here, so a callback must not expect to find the clock in the
        // scene.
        aliveInCallback = clock->getReferenceCount() > 0 && clock->getParent() == nullptr;
    });
    // Started before it joins the scene; the countdown must still run once the clock is added.
    clock->playDec(30);
    scene->addChild(clock);
    EXPECT_TRUE(clock->isRunning());
    EXPECT_EQ(clock->getTimer()->getPercentage(), 100.0f);
    EXPECT_TRUE(clock->getTimer()->isReverseDirection());

    clock->retain();  // to look at it after it has gone
    seconds(15);
    // 15 of 30 seconds leave half the arc; the tolerance of 1 percent equals 0.3 seconds.
    EXPECT_NEAR(clock->getTimer()->getPercentage(), 50.0f, 1.0f);
    clock->playDec(5);  // ignored while running
    EXPECT_EQ(clock->getTotalTime(), 30.0f);
    // Brings the total to 29.9 seconds, just short of the end; the 0.2 below passes it.
    seconds(14.9f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(clock->getParent(), scene);
    seconds(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(aliveInCallback);
    EXPECT_FALSE(clock->isRunning());
    EXPECT_EQ(clock->getParent(), nullptr);
    seconds(1);
    EXPECT_EQ(finished, 1);
    clock->release();
}

TEST_F(CircleProgressBarTest, StoppedClockNeverFinishes) {
    CircleProgressBar* clock = CircleProgressBar::create("res/Game/time.png", "res/Game/time2.png");
    int finished = 0;
    clock->setOnFinished([&] { ++finished; });
    scene->addChild(clock);
    clock->playDec(1);
    seconds(0.5f);
    clock->stop();
    // Runs well past the one second asked for. The clock also keeps its parent, so stop() does not
    // remove it.
    seconds(2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(clock->getParent(), scene);
}

TEST_F(CircleProgressBarTest, ZeroTimeFinishesAtOnceAndMissingPicturesDoNotMatter) {
    CircleProgressBar* clock = CircleProgressBar::create("res/none.png", "res/none2.png");
    ASSERT_NE(clock, nullptr);
    int finished = 0;
    clock->setOnFinished([&] { ++finished; });
    scene->addChild(clock);
    clock->playDec(0);
    // Six frames are enough, as there is no time to wait for.
    seconds(0.1f);
    EXPECT_EQ(finished, 1);
}

}  // namespace
