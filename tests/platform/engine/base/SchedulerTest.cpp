/*
 * Steps schedulers by hand with chosen time spans and counts the callbacks, then checks the
 * scaling and frame loop of the shared Director. The Director tests destroy that instance at the
 * end, so each starts with a new one.
 */
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

namespace {

TEST(Scheduler, IntervalOfOneFrameFiresEveryFixedStep) {
    engine::Scheduler scheduler;
    int calls = 0;
    int target = 0;
    // Interval and step are the same float here, so a step equal to the interval must count as a
    // full one.
    scheduler.schedule([&](float) { ++calls; }, &target, 0.016666668f, false, "update");
    for (int i = 0; i < 60; ++i) scheduler.update(1.0f / 60.0f);
    EXPECT_EQ(calls, 60);
}

TEST(Scheduler, RepeatDelayAndPause) {
    engine::Scheduler scheduler;
    int calls = 0;
    int target = 0;
    // A repeat of 2 means three calls in all: one after the 0.5 delay, then two more at intervals
    // of 0.1.
    scheduler.schedule([&](float) { ++calls; }, &target, 0.1f, 2, 0.5f, false, "k");
    scheduler.update(0.4f);
    EXPECT_EQ(calls, 0);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 1);
    scheduler.pauseTarget(&target);
    scheduler.update(1.0f);
    EXPECT_EQ(calls, 1);
    scheduler.resumeTarget(&target);
    // The second spent paused is not caught up on. The first two calls due here raise the count
    // from 1 to 3, and the entry is then gone.
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler.isScheduled("k", &target));
}

TEST(Scheduler, CallbackMayUnscheduleItself) {
    engine::Scheduler scheduler;
    int calls = 0;
    int target = 0;
    scheduler.schedule(
        [&](float) {
            ++calls;
            scheduler.unschedule("k", &target);
        },
        &target, 0.0f, false, "k");
    // With an interval of 0 the second update would fire again if the entry were still there.
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST(Director, FixedHeightAndFixedWidthPolicies) {
    auto* director = engine::Director::getInstance();
    director->setFrameSize(2048, 1536);
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FixedHeight);
    // The scale is 1536 / 720 = 2.1333, so 2048 pixels are 960 units wide.
    EXPECT_FLOAT_EQ(director->getWinSize().width, 960);
    EXPECT_FLOAT_EQ(director->getWinSize().height, 720);
    director->setFrameSize(1920, 1080);
    // A new frame size alone recomputes the width: 1080 / 720 = 1.5 and 1920 / 1.5 = 1280.
    EXPECT_FLOAT_EQ(director->getWinSize().width, 1280);
    director->setFrameSize(1280, 960);
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FixedWidth);
    EXPECT_FLOAT_EQ(director->getWinSize().height, 960);
    engine::Director::destroyInstance();
}

TEST(Director, StoppedAnimationRunsNoFrames) {
    auto* director = engine::Director::getInstance();
    int calls = 0;
    director->getScheduler()->schedule([&](float) { ++calls; }, &calls, 0.0f, false, "k");
    director->drawScene();
    director->stopAnimation();
    director->drawScene();
    director->startAnimation();
    director->drawScene();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(director->getTotalFrames(), 2u);
    engine::Director::destroyInstance();
}

}  // namespace
