/*
 * Checks the timing and end values of the engine's actions by running them on nodes of a live
 * scene and stepping it frame by frame. Sixty frames make a second, so each frame count follows
 * from a duration: 0.5 s is 30 frames and 0.25 s is 15. Several tests look at a value part way
 * with a small tolerance and again at the last frame, where it must be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/StageFixture.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

class ActionTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        m_node = Node::create();
        // Actions advance only while their node is on the running stage, so the node is placed on
        // one before any test starts an action.
        runNewScene()->addChild(m_node);
    }
    // Kept alive by its parent, not by this pointer; a test that takes the node off the stage has
    // to retain it first.
    Node* m_node = nullptr;
};

// After 29 frames 0.483 s have passed and the move is still short of its target. Frame 30 must
// both land on the exact point and remove the action, whatever rounding the added frame times
// carry.
TEST_F(ActionTest, AHalfSecondMoveEndsExactlyOnTheThirtiethFrame) {
    m_node->runAction(MoveTo::create(0.5f, {100, 50}));
    frames(29);
    EXPECT_LT(m_node->getPositionX(), 100.0f);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(m_node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsInTurnAndCallsAtTheRightFrame) {
    int calledAtFrame = -1;
    int frame = 0;
    m_node->runAction(Sequence::create(MoveBy::create(0.25f, {60, 0}), DelayTime::create(0.75f),
                                       CallFunc::create([&] { calledAtFrame = frame; }), nullptr));
    // frame is set before the step runs, so the callback, which captures it by reference, records
    // the frame it is called in: 15 for the move plus 45 for the delay is 60. Ten frames more
    // would reveal a late call or a second one.
    for (frame = 1; frame <= 70; ++frame) {
        frames(1);
        if (frame == 15) {
            EXPECT_EQ(m_node->getPositionX(), 60.0f);
        }
    }
    EXPECT_EQ(calledAtFrame, 60);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPart) {
    m_node->setOpacity(0);
    m_node->runAction(Spawn::create(MoveTo::create(0.5f, {10, 0}), FadeIn::create(1.0f), nullptr));
    frames(30);
    EXPECT_EQ(m_node->getPositionX(), 10.0f);
    // Half of 255 is 127.5, so either rounding passes.
    EXPECT_NEAR(m_node->getOpacity(), 127, 1);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_EQ(m_node->getOpacity(), 255);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // The share of the way covered at half the duration. It may lie outside 0 to 1, because the
    // back curves overshoot.
    float atHalf;
};

TEST_F(ActionTest, EaseCurvesPassTheirMidpointsAndEndExactly) {
    // The overshoot of the back curves. With it "back in" is at 0.25 * (1.35079 - 1.70158), about
    // -0.088, at half time, so the node stands near -88; "back out" mirrors this near 1088.
    const float s = 1.70158f;
    // The rated curves raise time to a power: the rate itself for EaseIn, one over the rate for
    // EaseOut. Rate 2 gives 0.5^2 = 0.25 going in and 0.5^(1/2) going out, and rate 0.2 going out
    // gives 0.5^5, about 0.031.
    const EaseCase cases[] = {
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.25f * (0.5f * (s + 1) - s)},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.25f * (-0.5f * (s + 1) + s) + 1},
        {"back in-out", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5f},
        {"circle out", [](ActionInterval* a) { return EaseCircleOut::create(a); }, std::sqrt(0.75f)},
        {"in rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2.0f); }, 0.25f},
        {"out rate 2", [](ActionInterval* a) { return EaseOut::create(a, 2.0f); }, std::sqrt(0.5f)},
        {"out rate 0.2", [](ActionInterval* a) { return EaseOut::create(a, 0.2f); }, std::pow(0.5f, 5.0f)},
    };
    for (const EaseCase& c : cases) {
        // A new node for each curve, so every move starts from 0.
        Node* node = Node::create();
        m_node->addChild(node);
        node->runAction(c.wrap(MoveTo::create(1.0f, {1000, 0})));
        frames(30);
        EXPECT_NEAR(node->getPositionX(), 1000.0f * c.atHalf, 0.5f) << c.name;
        frames(30);
        EXPECT_EQ(node->getPositionX(), 1000.0f) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, ScaleRotateAndTheFlipAboutY) {
    m_node->setRotation(350.0f);
    m_node->runAction(Spawn::create(ScaleTo::create(0.5f, 0.0f), RotateTo::create(0.5f, 10.0f), nullptr));
    frames(30);
    EXPECT_EQ(m_node->getScaleX(), 0.0f);
    EXPECT_EQ(m_node->getScaleY(), 0.0f);
    // The turn goes 20 degrees forward through 360, and its end may be held as 370 or as 10. The
    // remainder brings both to 10, and adding 360 first keeps a slightly negative angle from
    // counting as negative.
    EXPECT_NEAR(std::fmod(m_node->getRotation() + 360.0f, 360.0f), 10.0f, 1e-3f);  // the short way

    Node* card = Node::create();
    m_node->addChild(card);
    RotateBy* half = RotateBy::create(0.25f, Vec3(0, 90, 0));
    // The clone gives the sequence two separate action objects, each turning 90 degrees in 15
    // frames.
    card->runAction(Sequence::create(half->clone(), half, nullptr));
    frames(15);
    EXPECT_NEAR(card->getRotation3D().y, 90.0f, 1e-3f);
    frames(15);
    EXPECT_NEAR(card->getRotation3D().y, 180.0f, 1e-3f);
    EXPECT_EQ(card->getRotation(), 0.0f);
}

TEST_F(ActionTest, FadeOutThenRemoveSelfTakesTheNodeAway) {
    Node* child = Node::create();
    m_node->addChild(child);
    child->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(), nullptr));
    // 0.1 s is six frames, and the removal has to happen in the same frame in which the fade ends.
    frames(6);
    EXPECT_EQ(m_node->getChildrenCount(), 0u);
    frames(2);  // nothing left running on a freed node
}

TEST_F(ActionTest, ActionsHoldStillOffStageAndStopOnCleanup) {
    // Without this reference the removal below would free the node, as its parent is its other
    // holder. The release at the end pairs with it.
    m_node->retain();
    m_node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(30);
    Scene* scene = m_node->getScene();
    // Passing false keeps the action on the node, merely halted: it stays at 30 through 30 frames
    // off stage and covers the other 30 once the node is back. The plain removeFromParent()
    // further down drops the actions instead.
    m_node->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_NEAR(m_node->getPositionX(), 30.0f, 1e-3f);
    scene->addChild(m_node);
    frames(30);
    EXPECT_EQ(m_node->getPositionX(), 60.0f);
    m_node->runAction(MoveBy::create(1.0f, {60, 0}));
    m_node->removeFromParent();
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    m_node->release();
}

TEST_F(ActionTest, RepeatForeverKeepsRoundsOnTheClock) {
    int rounds = 0;
    m_node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++rounds; }), nullptr)));
    // 150 frames are 2.5 s, or five rounds of 0.5 s. Losing one frame at each restart would make a
    // round 31 frames long and leave only four complete.
    frames(150);
    EXPECT_EQ(rounds, 5);
}

TEST_F(ActionTest, ProgressFromToDrivesAProgressTimerWithinBounds) {
    writePicture("bar.png", 8, 8, Color4B::WHITE);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("bar.png"));
    ASSERT_NE(timer, nullptr);
    m_node->addChild(timer);
    timer->runAction(ProgressFromTo::create(1.0f, 100.0f, 0.0f));
    // A quarter of the second takes a quarter off the 100, which leaves 75.
    frames(15);
    EXPECT_NEAR(timer->getPercentage(), 75.0f, 1e-3f);
    frames(45);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    // The setter itself limits the value to 100, with no action involved.
    timer->setPercentage(140.0f);
    EXPECT_EQ(timer->getPercentage(), 100.0f);
}

TEST_F(ActionTest, FadeToUsesTheOpacityAtItsStart) {
    m_node->setOpacity(200);
    m_node->runAction(FadeTo::create(0.5f, 100));
    frames(30);
    EXPECT_EQ(m_node->getOpacity(), 100);
}

}  // namespace
