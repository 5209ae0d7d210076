/*
 * Tests the two kinds of animation node by advancing time in steps of a sixtieth of a second and
 * checking callbacks, track time and the scene. The first fixture places armature nodes built by
 * AnimationMgr in a running scene and checks when they remove themselves. The second drives a
 * SpineAnimation directly through update and measures its waits in frames. Both switch on the
 * shared encryption manager for the shipped assets and switch it off again in TearDown, so later
 * tests are not affected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Animation/AnimationMgr.h"
#include "Animation/BaseAnimation.h"
#include "Animation/SpineAnimation.h"
#include "BaseGUI/ModalLayer.h"
#include "LogCapture.h"
#include "Resources/EncryptManager.h"
#include "engine/StageFixture.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/skeletal/ArmatureDisplay.h"
#include "engine/skeletal/ArmatureFactory.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLogoFrames = 150;  // 60 frames at 24 per second: 2.5 s

class AnimationNodeTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
        EncryptManager::getInstance()->setEnabledEncrypto(true);
        // Starts with an empty factory, so the armature is loaded by this test's own manager.
        engine::ArmatureFactory::destroyInstance();
        manager = AnimationMgr::create();
        manager->addAnimation("efxLogoStudio", "armature/LogoStudio/Logo33_ske.json",
                              "armature/LogoStudio/Logo33_tex.json");
        scene = runNewScene();
    }
    // The manager goes before the factory and the stage it worked with, the reverse of the set-up
    // order.
    void TearDown() override {
        manager.reset();
        engine::ArmatureFactory::destroyInstance();
        EncryptManager::getInstance()->setEnabledEncrypto(false);
        StageFixture::TearDown();
    }
    // The scene holds the node from here on. A test that lets it remove itself must not use the
    // pointer afterwards and looks at the scene's child count instead.
    BaseAnimation* logoOnStage() {
        BaseAnimation* logo = manager->buildArmatureNode("efxLogoStudio");
        scene->addChild(logo);
        return logo;
    }

    std::unique_ptr<AnimationMgr> manager;
    engine::Scene* scene = nullptr;
};

TEST_F(AnimationNodeTest, ACompletedAnimationCallsBackOnceAndTheNodeRemovesItself) {
    LogCapture log;
    BaseAnimation* logo = logoOnStage();
    ASSERT_NE(logo->getDisplay(), nullptr);
    EXPECT_EQ(logo->getDisplay()->getTag(), BaseAnimation::kDisplayTag);
    int calls = 0;
    logo->setCallBack([&] {
        ++calls;
        // Inside the callback the node must still be in the scene, so a callback may use it.
        EXPECT_EQ(logo->getParent(), scene) << "called just before the removal";
    });
    ASSERT_NE(logo->play("1", 1), nullptr);
    EXPECT_TRUE(logo->isPlaying());
    // The animation ends after 150 frames; five more leave room for rounding and for the removal.
    frames(kLogoFrames + 5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(log.countMessage("BASE ANIMATION EVENT COMPLETE"), 1);
}

TEST_F(AnimationNodeTest, WithoutACallbackTheNodeStillRemovesItself) {
    BaseAnimation* logo = logoOnStage();
    logo->play("1", 1);
    frames(kLogoFrames + 5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Unlike play, playAndStop keeps the finished node on the stage and leaves its callback uncalled.
TEST_F(AnimationNodeTest, PlayAndStopLeavesTheNodeAndCallsNothing) {
    BaseAnimation* logo = logoOnStage();
    bool called = false;
    logo->setCallBack([&] { called = true; });
    ASSERT_NE(logo->playAndStop("1"), nullptr);
    frames(kLogoFrames + 5);
    EXPECT_TRUE(logo->isComplete());
    EXPECT_EQ(logo->getParent(), scene);
    EXPECT_FALSE(called);
}

TEST_F(AnimationNodeTest, UnknownKeysAndNamesDoNothing) {
    // The key differs in case only. The manager still returns a node, but one without a display,
    // and its commands must cope with that.
    BaseAnimation* empty = manager->buildArmatureNode("EFXLOGOSTUDIO");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getDisplay(), nullptr);
    EXPECT_EQ(empty->play("1", 1), nullptr);
    EXPECT_EQ(empty->gotoAndPlayByFrame("1", 3, 1), nullptr);
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_FALSE(empty->isComplete());
    empty->stop("1");

    // Here the armature exists and only the animation name is unknown, which gives null as well.
    BaseAnimation* logo = logoOnStage();
    EXPECT_EQ(logo->play("nope", 1), nullptr);
    EXPECT_EQ(logo->gotoAndStopByProgress("nope", 0.5f), nullptr);
    ASSERT_NE(logo->gotoAndStopByProgress("1", 0.5f), nullptr);
    EXPECT_FALSE(logo->isPlaying());
    logo->showFog();
    auto* fog = dynamic_cast<ModalLayer*>(logo->getChildren().front());
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->getLocalZOrder(), -1);
    // The offset is minus half of 1280 by 720, and the order of -1 draws the fog behind the
    // animation.
    EXPECT_EQ(fog->getPosition(), engine::Vec2(-640, -360));
}

class SpineAnimationTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
        EncryptManager::getInstance()->setEnabledEncrypto(true);
        node = SpineAnimation::createWithJsonFile("armature/button/skeleton.json", "armature/button/skeleton.atlas", 1);
        ASSERT_NE(node, nullptr);
    }
    void TearDown() override {
        EncryptManager::getInstance()->setEnabledEncrypto(false);
        StageFixture::TearDown();
    }
    // Frames until the entry of `track` completes a loop.
    // Frames one loop of an entry's animation lasts (the shipped content sets it).
    static int loopFrames(const spTrackEntry* entry) {
        // Rounded to the nearest frame, since the duration need not be a multiple of a sixtieth;
        // the tests therefore allow one frame of difference.
        return static_cast<int>(std::lround(entry->getAnimation()->duration / kFrame));
    }
    // Returns the number of updates needed, counted from 1, or -1 if no loop completes within the
    // limit. The counter is compared with its value at the start, so earlier loops do not matter.
    int framesToComplete(int track, int limit = 600) {
        const int before = completes[track];
        for (int i = 1; i <= limit; ++i) {
            node->update(kFrame);
            if (completes[track] > before) return i;
        }
        return -1;
    }
    // Frames in which the track's time stands still.
    int framesStandingStill(spTrackEntry* entry) {
        // Stops at the first frame in which the time moves. The result is at most 60, so it cannot
        // measure a wait longer than one second.
        int still = 0;
        float time = entry->getTrackTime();
        for (int i = 0; i < 60; ++i) {
            node->update(kFrame);
            if (entry->getTrackTime() != time) break;
            ++still;
            time = entry->getTrackTime();
        }
        return still;
    }
    void countCompletes() {
        // The callback does not say which track completed, so this takes track 1 if it has an
        // entry and track 0 otherwise. It works only while a test uses a single track.
        node->setTrackCompleteCallback([this] { ++completes[node->getCurrent(1) ? 1 : 0]; });
    }

    SpineAnimation* node = nullptr;
    int completes[2] = {0, 0};
};

TEST_F(SpineAnimationTest, EachCompletedLoopOfTrackOneStandsStillForTheDelay) {
    LogCapture log;
    countCompletes();
    // The last argument is the wait in seconds after each completed loop.
    spTrackEntry* entry = node->setAnimation(1, "button", true, 0.5f);
    ASSERT_NE(entry, nullptr);
    const int loop = loopFrames(entry);
    EXPECT_NEAR(framesToComplete(1), loop, 1);
    EXPECT_EQ(log.countMessage("track complete animation 1"), 1);
    // Nothing of the wait has been used up in the frame that completes the loop.
    EXPECT_FLOAT_EQ(node->getDelayLeft(), 0.5f);
    const int still = framesStandingStill(entry);
    // 0.5 s at 60 frames per second is 30 frames; one more is allowed for float rounding in the
    // countdown.
    EXPECT_GE(still, 30);
    EXPECT_LE(still, 31);
    EXPECT_NEAR(framesToComplete(1), loop, 1);
    EXPECT_GE(framesStandingStill(entry), 30) << "again after the next loop";
}

TEST_F(SpineAnimationTest, TrackZeroNeverWaits) {
    countCompletes();
    // The same delay as in the test above, so only the track number makes the difference.
    spTrackEntry* entry = node->setAnimation(0, "button", true, 0.5f);
    EXPECT_NEAR(framesToComplete(0), loopFrames(entry), 1);
    EXPECT_EQ(node->getDelayLeft(), 0);
    EXPECT_EQ(framesStandingStill(entry), 0);
}

TEST_F(SpineAnimationTest, AnInterruptionCancelsTheWaitAndPauseHoldsIt) {
    countCompletes();
    int interrupts = 0;
    node->setTrackInterruptCallback([&] { ++interrupts; });
    node->setAnimation(1, "button", true, 0.5f);
    framesToComplete(1);
    // One frame of the wait is used up first, so the pause falls in the middle of it.
    node->update(kFrame);
    node->pause();
    const float left = node->getDelayLeft();
    ASSERT_GT(left, 0);
    for (int i = 0; i < 10; ++i) node->update(kFrame);
    EXPECT_FLOAT_EQ(node->getDelayLeft(), left) << "a paused wait does not count down";
    node->resume();
    // Replacing the entry interrupts the old one. The remaining wait must go with it, or the new
    // animation would start frozen.
    spTrackEntry* next = node->setAnimation(1, "button", false, 0.5f);
    EXPECT_EQ(interrupts, 1);
    EXPECT_EQ(node->getDelayLeft(), 0);
    EXPECT_EQ(framesStandingStill(next), 0);
}

TEST_F(SpineAnimationTest, StateCallbacksAndQueuedEntries) {
    LogCapture log;
    int starts = 0, trackStarts = 0, completesSeen = 0, ends = 0;
    node->setStartCallback([&] { ++starts; });
    node->setTrackStartCallback([&] { ++trackStarts; });
    node->setCompleteCallback([&] { ++completesSeen; });
    node->setEndCallback([&] { ++ends; });
    node->setAnimation(0, "button", false, 0);
    ASSERT_NE(node->addAnimation(0, "button", false, 0.1f, 0.25f), nullptr);
    EXPECT_FLOAT_EQ(node->getCompleteDelay(), 0.25f);
    // An upper limit: two full animations and 30 spare frames, which leave room for the delay of
    // 0.1 s.
    const int both = 2 * loopFrames(node->getCurrent(0)) + 30;
    for (int i = 0; i < both; ++i) node->update(kFrame);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(trackStarts, 2);
    EXPECT_EQ(completesSeen, 2);
    // The last entry also ends, although no other follows it on the track.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(log.countMessage("complete animation"), 2);
    EXPECT_EQ(node->setAnimation(0, "unknown", false, 0), nullptr);
    EXPECT_EQ(SpineAnimation::createWithJsonFile("armature/none.json", "armature/none.atlas", 1), nullptr);
}

}  // namespace
