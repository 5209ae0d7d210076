/*
 * Drives ModalLayer through real touch dispatch and real frames inside a stage fixture. The first
 * test checks how the create overloads turn their arguments into colour and opacity. The second
 * places a listening node behind the layer and counts what gets through while callbacks are set
 * and replaced. The last lets the enter and exit transitions run until the nodes have left the
 * scene.
 */
#include <gtest/gtest.h>

#include "BaseGUI/ModalLayer.h"
#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"

namespace {

class ModalLayerTest : public quorvel::test::StageFixture {
protected:
    engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // Began and ended share touch id 0, so the dispatcher treats them as one finger going down and
    // up at the same point.
    void tap(const engine::Vec2& at) {
        dispatcher()->dispatchTouchBegan(0, at);
        dispatcher()->dispatchTouchEnded(0, at);
    }
};

TEST_F(ModalLayerTest, ColoursAndOpacity) {
    ModalLayer* black = ModalLayer::create(100.7f);
    // The fraction is cut off, since rounding 100.7 would give 101.
    EXPECT_EQ(black->getOpacity(), 100);
    EXPECT_EQ(black->getColor(), engine::Color3B::BLACK);
    EXPECT_TRUE(black->isCascadeOpacityEnabled());
    EXPECT_EQ(black->getContentSize(), engine::Director::getInstance()->getVisibleSize());
    // Negative signed chars are read as unsigned bytes: -1 becomes 255, and 128 cast to signed
    // char is -128, which comes back as 128.
    ModalLayer* bytes = ModalLayer::create(static_cast<signed char>(-1), 0, static_cast<signed char>(128), 255);
    EXPECT_EQ(bytes->getColor(), engine::Color3B(255, 0, 128));
    // Too large an opacity is clamped. Keeping just the low byte of 999 would give 231 instead.
    EXPECT_EQ(ModalLayer::create(engine::Color3B::RED, 999)->getOpacity(), 255);
}

TEST_F(ModalLayerTest, SwallowsEveryTouchAndCallsTheCallbackOncePerEndedTouch) {
    engine::Scene* scene = runNewScene();
    int behind = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true, so this listener would claim
    // any touch that reached it.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++behind, true; };
    engine::Node* back = engine::Node::create();
    scene->addChild(back);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, back);

    ModalLayer* modal = ModalLayer::create(150);
    // The higher z-order puts the layer in front of the listening node, which is what gives it the
    // touch first.
    scene->addChild(modal, 1);
    tap({10, 10});
    tap({1270, 710});
    EXPECT_EQ(behind, 0) << "also without a callback";

    int calls = 0;
    modal->setCallback([&] { ++calls; });
    tap({640, 360});
    EXPECT_EQ(calls, 1);
    dispatcher()->dispatchTouchBegan(0, {5, 5});
    // A cancelled touch ends without a tap, so the count must stay at 1.
    dispatcher()->dispatchTouchCancelled(0, {5, 5});
    EXPECT_EQ(calls, 1);
    int replaced = 0;
    modal->setCallback([&] { ++replaced; });
    tap({5, 5});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(behind, 0);
}

TEST_F(ModalLayerTest, TransitionsEndWithTheRemoval) {
    engine::Scene* scene = runNewScene();
    // The RefPtr keeps the layer alive after the scene lets go of it, so getParent() can still be
    // called on it.
    engine::RefPtr<ModalLayer> fading(ModalLayer::create(150));
    scene->addChild(fading.get());
    fading->enterTransition();
    frames(20);
    EXPECT_EQ(fading->getParent(), nullptr);

    engine::Node* popup = engine::Node::create();
    scene->addChild(popup);
    ModalLayer* inner = ModalLayer::create(0);
    popup->addChild(inner);
    inner->exitTransition();
    frames(20);
    // The exit transition removes the layer's parent as well: popup was the scene's direct child,
    // and the count drops to zero.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
