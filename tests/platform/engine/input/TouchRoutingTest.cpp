/*
 * Sends touches and keys by hand through the shared dispatcher and compares the order in which
 * listeners hear them. The touch tests put layers on a scene and attach recording listeners to
 * them; each phase appends a text to m_log, so one list shows both who heard an event and when.
 * The cases go from front-to-back order and claiming to changes of the tree between and during
 * dispatches, and end with the conversion of frame pixels to design points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

class TouchRoutingTest : public quorvel::test::StageFixture {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A listener on `node` that records its phases under `name`; began claims when `claim`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Name and claim are captured by value because the callbacks run long after listen has
        // returned.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            m_log.push_back(name + " began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { m_log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch* touch, Event*) {
            // Records x so that a test can tell the final position from the one where the touch
            // began.
            m_log.push_back(name + " ended " + std::to_string(static_cast<int>(touch->getLocation().x)));
        };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { m_log.push_back(name + " cancelled"); };
        // With a null node the listener is returned unregistered, for the caller to add with a
        // fixed priority.
        if (node) dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    std::vector<std::string> m_log;
};

TEST_F(TouchRoutingTest, FrontMostFirstAndSwallowingStopsTheTouch) {
    Scene* scene = runNewScene();
    Layer* back = Layer::create();
    Layer* middle = Layer::create();
    Layer* front = Layer::create();
    scene->addChild(back, 0);
    scene->addChild(front, 10);
    scene->addChild(middle, 0);  // later than back at the same z: in front of it
    listen(back, "back", true, false);
    listen(middle, "middle", true, true);
    listen(front, "front", false, true);  // declines: does not swallow what it did not claim

    // Front hears the touch first but returns false, so its swallow flag has no effect. Middle
    // claims and swallows, so back hears nothing at all. Later phases go only to the claimer, and
    // the 7 is the x of the end, not of the began.
    dispatcher()->dispatchTouchBegan(0, {5, 5});
    dispatcher()->dispatchTouchMoved(0, {6, 5});
    dispatcher()->dispatchTouchEnded(0, {7, 5});
    EXPECT_EQ(m_log, (std::vector<std::string>{"front began", "middle began", "middle moved", "middle ended 7"}));
}

TEST_F(TouchRoutingTest, NonSwallowingClaimersShareTheTouchAndOffStageNodesHearNothing) {
    Scene* scene = runNewScene();
    Layer* a = Layer::create();
    Layer* b = Layer::create();
    Layer* offStage = Layer::create();
    scene->addChild(a);
    scene->addChild(b);
    listen(a, "a", true, false);
    listen(b, "b", true, false);
    // This layer is never added to the scene. Were it heard, its swallowing claim would also keep
    // the touch from others.
    listen(offStage, "off", true, true);

    dispatcher()->dispatchTouchBegan(0, {1, 1});
    dispatcher()->dispatchTouchCancelled(0, {1, 1});
    // Of two children with equal z the later one is in front, and the cancel follows the same
    // order as the began.
    EXPECT_EQ(m_log, (std::vector<std::string>{"b began", "a began", "b cancelled", "a cancelled"}));
}

TEST_F(TouchRoutingTest, FixedPrioritiesBracketTheSceneAndRemovalDuringDispatchIsSafe) {
    Scene* scene = runNewScene();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    listen(layer, "node", true, false);
    auto* early = listen(nullptr, "early", true, false);
    auto* late = listen(nullptr, "late", true, false);
    // Negative priorities come before the scene's nodes and positive ones after them. Late is
    // added first to show that the number decides, not the order of adding.
    dispatcher()->addEventListenerWithFixedPriority(late, 5);
    dispatcher()->addEventListenerWithFixedPriority(early, -5);
    // Replaces the recorder that listen installed. By the time the node's turn comes its layer has
    // left the stage, so it gets no end although it claimed the touch; late, further down the same
    // walk, still gets its own.
    early->onTouchEnded = [this, layer](Touch*, Event*) {
        m_log.push_back("early ended, removes the node");
        layer->removeFromParent();
    };
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    dispatcher()->dispatchTouchEnded(0, {1, 1});
    EXPECT_EQ(m_log, (std::vector<std::string>{"early began", "node began", "late began",
                                               "early ended, removes the node", "late ended 1"}));
}

TEST_F(TouchRoutingTest, EventsWithoutABeganAreIgnored) {
    Scene* scene = runNewScene();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    listen(layer, "layer", true, true);
    // No touch with id 3 has begun, so there is no claimer to pass these on to, even though the
    // layer would have claimed it.
    dispatcher()->dispatchTouchMoved(3, {1, 1});
    dispatcher()->dispatchTouchEnded(3, {1, 1});
    EXPECT_TRUE(m_log.empty());
}

TEST_F(TouchRoutingTest, KeysReachEveryListenerOnStageUntilStopped) {
    Scene* scene = runNewScene();
    Layer* back = Layer::create();
    Layer* front = Layer::create();
    scene->addChild(back);
    scene->addChild(front);
    std::vector<std::string> log;
    for (auto [node, name] : {std::pair<Node*, std::string>{back, "back"}, {front, "front"}}) {
        auto* listener = EventListenerKeyboard::create();
        // The init-capture gives each listener its own copy of the name; the log is captured by
        // reference and must outlive the dispatches below.
        listener->onKeyReleased = [&log, name = name](EventKeyboard::KeyCode key, Event*) {
            if (key == EventKeyboard::KeyCode::KEY_BACK) log.push_back(name);
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    // True is a press, which must not reach the release callback; only the false below does.
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);
    EXPECT_TRUE(log.empty());
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    // A key is not claimed as a touch is: the front listener hears it first, and the back one
    // still hears it.
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
}

TEST_F(TouchRoutingTest, OrderFollowsEveryChangeBetweenDispatches) {
    Scene* scene = runNewScene();
    Layer* a = Layer::create();
    Layer* b = Layer::create();
    scene->addChild(a);
    scene->addChild(b);
    listen(a, "a", false, false);
    listen(b, "b", false, false);
    // The listeners used with this decline the touch, so it walks past all of them and the log
    // shows the complete order. The cancel ends touch 0 so that the next call can begin it again.
    auto touchOnce = [this] {
        m_log.clear();
        dispatcher()->dispatchTouchBegan(0, {1, 1});
        dispatcher()->dispatchTouchCancelled(0, {1, 1});
        return m_log;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(touchOnce(), (Log{"b began", "a began"}));
    // Raising z from 0 to 1 must reorder the listeners although none was added or removed.
    a->setLocalZOrder(1);
    EXPECT_EQ(touchOnce(), (Log{"a began", "b began"}));
    Layer* c = Layer::create();
    b->addChild(c, 0);  // inside b: drawn after b, still behind a
    auto* cListener = listen(c, "c", false, false);
    EXPECT_EQ(touchOnce(), (Log{"a began", "c began", "b began"}));
    cListener->setEnabled(false);
    EXPECT_EQ(touchOnce(), (Log{"a began", "b began"}));
    cListener->setEnabled(true);
    c->removeFromParent();
    EXPECT_EQ(touchOnce(), (Log{"a began", "b began"}));
    // A child with negative z is drawn before its parent, so it is now heard after b.
    b->addChild(c, -1);  // back again, behind b
    EXPECT_EQ(touchOnce(), (Log{"a began", "b began", "c began"}));
    Scene* next = Scene::create();
    Layer* d = Layer::create();
    next->addChild(d);
    listen(d, "d", false, false);
    // Takes away only the listener: layer a stays in the scene. Layer d is silent too, as its
    // scene is not running yet.
    dispatcher()->removeEventListenersForTarget(a);
    EXPECT_EQ(touchOnce(), (Log{"b began", "c began"}));

    // The old scene's listeners leave with it, though no tree has changed since.
    Director::getInstance()->replaceScene(next);
    // A frame has to run for the replacement to take effect before the next touch.
    frames(1);
    EXPECT_EQ(touchOnce(), (Log{"d began"}));
}

TEST_F(TouchRoutingTest, AListenerAddedOrRemovedDuringADispatchWaitsForTheNext) {
    Scene* scene = runNewScene();
    Layer* a = Layer::create();
    Layer* b = Layer::create();
    scene->addChild(a);
    scene->addChild(b);
    auto* first = listen(b, "b", false, false);
    listen(a, "a", false, false);
    Layer* late = Layer::create();
    // On the first touch this adds a listener in front, on the second it removes its own, and both
    // show only from the touch after. So touch 0 gives b, a; touch 1 gives late, b, a; touch 2
    // gives late, a.
    first->onTouchBegan = [this, scene, late, first](Touch*, Event*) {
        m_log.push_back("b began");
        if (!late->getParent()) {
            scene->addChild(late);  // in front of everything, but after the walk has begun
            listen(late, "late", false, false);
        } else {
            dispatcher()->removeEventListener(first);
        }
        return false;
    };
    // Each touch has its own id because none of them is ended in between.
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    dispatcher()->dispatchTouchBegan(1, {1, 1});
    dispatcher()->dispatchTouchBegan(2, {1, 1});
    EXPECT_EQ(m_log, (std::vector<std::string>{"b began", "a began", "late began", "b began", "a began", "late began",
                                               "a began"}));
}

TEST_F(TouchRoutingTest, FramePixelsBecomeDesignPointsWithYUp) {
    Director* director = Director::getInstance();
    director->setFrameSize(640, 360);
    director->setDesignResolutionSize(1280, 720, ResolutionPolicy::FixedHeight);
    // The scale is 360 / 720 = 0.5, so the point lies 320 across and 180 down from the top; with y
    // counted upwards that is 720 - 180 = 540.
    const Vec2 p = director->convertFramePixelToDesign({160, 90});
    EXPECT_FLOAT_EQ(p.x, 320.0f);
    EXPECT_FLOAT_EQ(p.y, 540.0f);
}

}  // namespace
