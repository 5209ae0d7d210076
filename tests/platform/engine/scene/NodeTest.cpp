/*
 * Pins down how a node keeps its children in order, counts changes of the tree, turns geometry
 * into transforms and hit tests, and passes opacity and colour down. Many tests need only a few
 * loose nodes and read the results directly. Those about entering, leaving and scheduled callbacks
 * put nodes into a running scene, since such calls depend on being on the stage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Node;
using engine::Vec2;

class NodeTest : public quorvel::test::StageFixture {};

// Writes its name to a log on entering and leaving the stage. The log is borrowed, not owned, so
// it has to outlive the node's time on the stage.
class RecordingNode : public Node {
public:
    static RecordingNode* create(std::vector<std::string>* log, std::string name) {
        auto* node = new RecordingNode();
        node->m_log = log;
        node->setName(std::move(name));
        return engine::autoreleaseIfInitialised(node, node->init());
    }
    void onEnter() override {
        // The base class goes first and passes the call on to the children, so a child's line
        // comes before its parent's. onExit() logs first and calls the base afterwards, which
        // turns the order round.
        Node::onEnter();
        m_log->push_back("enter " + getName());
    }
    void onExit() override {
        m_log->push_back("exit " + getName());
        Node::onExit();
    }

private:
    std::vector<std::string>* m_log = nullptr;
};

std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

TEST_F(NodeTest, ChildrenSortByZThenByArrivalAndReorderMovesToTheEnd) {
    Node* parent = Node::create();
    const struct {
        const char* name;
        int z;
    } children[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 5}, {"e", 0}};
    // Nodes of equal z keep the order in which they were added, so a, c and e, all at 0, stand in
    // that order between b at -1 and d at 5.
    for (const auto& child : children) parent->addChild(Node::create(), child.z, child.name);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "a", "c", "e", "d"}));
    // The z stays 0, yet the node counts as newly arrived and moves behind c and e, its equals.
    parent->reorderChild(parent->getChildByName("a"), 0);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "c", "e", "a", "d"}));
    parent->getChildByName("d")->setLocalZOrder(-2);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"d", "b", "c", "e", "a"}));
}

TEST_F(NodeTest, TreeGenerationMovesWithEveryChangeOfTheTreeAndOnlyThen) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* other = Node::create();
    parent->addChild(other);
    // The steps run in order, each on the tree the one before has left: "hide again" finds the
    // child hidden already, and "remove what is gone" finds it removed. Geometry, opacity and
    // reading the children must leave the number alone, as they change neither which nodes are
    // shown nor their order.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool changesTree;
    } steps[] = {
        {"add", [&] { parent->addChild(child); }, true},
        {"reorder", [&] { parent->reorderChild(child, 3); }, true},
        {"z of a child", [&] { other->setLocalZOrder(-1); }, true},
        {"hide", [&] { child->setVisible(false); }, true},
        {"hide again", [&] { child->setVisible(false); }, false},
        {"show", [&] { child->setVisible(true); }, true},
        {"move", [&] { child->setPosition(10, 20); }, false},
        {"scale and fade",
         [&] {
             child->setScale(2);
             child->setOpacity(10);
         },
         false},
        {"read the children", [&] { (void)parent->getChildren(); }, false},
        {"remove", [&] { parent->removeChild(child); }, true},
        {"remove what is gone", [&] { parent->removeChild(child); }, false},
    };
    // Held by hand because the "remove" step takes the child from its parent while the last step
    // still passes it on.
    child->retain();
    for (const auto& step : steps) {
        const unsigned long long before = Node::getTreeGeneration();
        step.apply();
        // Asks only whether the number moved, not by how much, so a step may count more than once.
        EXPECT_EQ(Node::getTreeGeneration() != before, step.changesTree) << step.change;
    }
    child->release();
}

// A scale of zero on either axis has no inverse, so a point cannot be brought back into the node's
// own space; such a node has to miss instead of giving a chance result.
TEST_F(NodeTest, ANodeSqueezedToNothingIsHitNowhere) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setContentSize({100, 100});
    parent->addChild(child);
    const struct {
        const char* squeeze;
        float scaleX, scaleY;
        bool hit;
    } cases[] = {
        {"none", 1, 1, true},    {"both axes", 0, 0, false}, {"x only", 0, 1, false},
        {"y only", 1, 0, false}, {"half", 0.5f, 0.5f, true},
    };
    for (const auto& c : cases) {
        parent->setScale(c.scaleX, c.scaleY);
        EXPECT_EQ(child->hitTest({10, 10}), c.hit) << c.squeeze;
    }
    // The parent goes back to full size first, so that the child's own zero scale is all that can
    // cause the miss.
    parent->setScale(1);
    child->setScale(0);
    EXPECT_FALSE(child->hitTest({10, 10}));
}

TEST_F(NodeTest, FindsAndRemovesChildrenByTagAndName) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    // The third argument chooses the overload: a number sets the tag, a string sets the name.
    // Names are compared with case, so "Named" finds nothing.
    parent->addChild(tagged, 0, 7);
    parent->addChild(Node::create(), 0, "named");
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_NE(parent->getChildByName("named"), nullptr);
    EXPECT_EQ(parent->getChildByName("Named"), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(tagged->getParent(), nullptr);
    parent->removeChildByName("named");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ANodeWithAParentIsNotAddedTwice) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // The second addChild() changes nothing: the child stays with its first parent. To move a
    // node, remove it from the old parent first.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

TEST_F(NodeTest, WorldTransformsAnchorsScaleAndClockwiseRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);
    // Child's centre sits at its position in the parent: (10,10) * 2 + (100,50).
    const Vec2 centre = child->convertToWorldSpace({10, 5});
    EXPECT_FLOAT_EQ(centre.x, 120.0f);
    EXPECT_FLOAT_EQ(centre.y, 70.0f);
    const Vec2 back = child->convertToNodeSpace({120, 70});
    EXPECT_NEAR(back.x, 10.0f, 1e-4f);
    EXPECT_NEAR(back.y, 5.0f, 1e-4f);

    // 90 degrees clockwise: the child's right end points down.
    child->setRotation(90.0f);
    // The right end lies 10 from the centre, 20 after the parent's scale. Turned clockwise it
    // points down, so y is 70 - 20 = 50 while x stays at 120.
    const Vec2 rightEnd = child->convertToWorldSpace({20, 5});
    EXPECT_NEAR(rightEnd.x, 120.0f, 1e-3f);
    EXPECT_NEAR(rightEnd.y, 50.0f, 1e-3f);

    EXPECT_TRUE(child->hitTest({120, 70}));
    // Turned, the box spans 110 to 130 across and 50 to 90 up; unturned it would span 100 to 140
    // and 60 to 80.
    EXPECT_TRUE(child->hitTest({120, 51}));   // inside the rotated box only
    EXPECT_FALSE(child->hitTest({140, 70}));  // where the unrotated box would have reached
}

// The transform is kept between frames: every change of geometry, made after it was read, must
// show in the next reading exactly as in a node given that geometry from the start.
TEST_F(NodeTest, EveryChangeOfGeometryShowsInTheTransformReadBefore) {
    const std::vector<std::pair<const char*, std::function<void(Node*)>>> changes = {
        {"position", [](Node* node) { node->setPosition(7, -3); }},
        {"position x", [](Node* node) { node->setPositionX(9); }},
        {"position y", [](Node* node) { node->setPositionY(11); }},
        {"anchor", [](Node* node) { node->setAnchorPoint({0.25f, 1.0f}); }},
        {"content size", [](Node* node) { node->setContentSize({64, 8}); }},
        {"anchor ignored", [](Node* node) { node->setIgnoreAnchorPointForPosition(true); }},
        {"scale", [](Node* node) { node->setScale(3.0f); }},
        {"scale x and y", [](Node* node) { node->setScale(0.5f, 2.0f); }},
        {"scale x", [](Node* node) { node->setScaleX(-1.0f); }},
        {"scale y", [](Node* node) { node->setScaleY(0.25f); }},
        {"rotation", [](Node* node) { node->setRotation(30.0f); }},
        {"rotation about x, y, z", [](Node* node) { node->setRotation3D({60.0f, 45.0f, 10.0f}); }},
    };
    // The size is not zero and the anchor is off the corner, so that changes of size, of anchor
    // and of ignoring the anchor all shift the transform. With a zero size they would leave it as
    // it was.
    const auto shaped = [] {
        Node* node = Node::create();
        node->setContentSize({20, 10});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(100, 50);
        return node;
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Node* read = shaped();
        // Copied by value, as a reference could show the new transform after the change. This
        // reading also makes the node work out its transform once, so that a change which failed
        // to refresh it would be caught.
        const engine::AffineTransform before = read->getNodeToParentTransform();
        change(read);
        Node* fresh = shaped();
        change(fresh);
        const engine::AffineTransform& seen = read->getNodeToParentTransform();
        const engine::AffineTransform& expected = fresh->getNodeToParentTransform();
        // Makes sure the change has an effect at all; otherwise a stale transform would equal the
        // expected one and pass.
        EXPECT_FALSE(seen.a == before.a && seen.b == before.b && seen.c == before.c && seen.d == before.d &&
                     seen.tx == before.tx && seen.ty == before.ty);
        // Compared exactly and not within a tolerance: both nodes hold the same geometry and go
        // through the same arithmetic.
        EXPECT_EQ(seen.a, expected.a);
        EXPECT_EQ(seen.b, expected.b);
        EXPECT_EQ(seen.c, expected.c);
        EXPECT_EQ(seen.d, expected.d);
        EXPECT_EQ(seen.tx, expected.tx);
        EXPECT_EQ(seen.ty, expected.ty);
    }
}

TEST_F(NodeTest, BoundingBoxAndLayerPositionIgnoringAnchor) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    node->setScale(0.5f);
    // Half of 40 x 20 is 20 x 10; centred on (100, 100), the box starts at 100 - 10 = 90 and 100 -
    // 5 = 95.
    const engine::Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 90.0f);
    EXPECT_FLOAT_EQ(box.origin.y, 95.0f);
    EXPECT_FLOAT_EQ(box.size.width, 20.0f);
    EXPECT_FLOAT_EQ(box.size.height, 10.0f);

    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), engine::Director::getInstance()->getVisibleSize());
    // Opposite corners of the stage both hit, so the layer lies with its corner at the origin and
    // its far edges count as inside.
    EXPECT_TRUE(layer->hitTest({0, 0}));
    EXPECT_TRUE(layer->hitTest({1280, 720}));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyThroughCascadingParents) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setOpacity(128);
    middle->setOpacity(255);
    leaf->setOpacity(200);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200);
    // Switched on after the opacities were set, so the switch itself has to bring the displayed
    // values up to date.
    root->setCascadeOpacityEnabled(true);
    EXPECT_EQ(middle->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200);  // middle does not cascade
    middle->setCascadeOpacityEnabled(true);
    // Each node that cascades scales what lies below it: 200 * 128 / 255 is 100 in whole numbers,
    // with middle's own 255 taking nothing away.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200 * 128 / 255);

    root->setColor({255, 0, 0});
    root->setCascadeColorEnabled(true);
    leaf->setColor({255, 255, 255});
    EXPECT_EQ(middle->getDisplayedColor(), engine::Color3B(255, 0, 0));
    // The leaf stays white because middle passes on only its opacity; cascading of colour is a
    // separate switch and is still off there.
    EXPECT_EQ(leaf->getDisplayedColor(), engine::Color3B(255, 255, 255));
}

TEST_F(NodeTest, CustomPropertyLivesInTheExtensionComponent) {
    Node* node = Node::create();
    EXPECT_FALSE(node->hasCustomProperty());
    EXPECT_EQ(node->getCustomProperty(), "");
    node->setCustomProperty("scaleX");
    EXPECT_TRUE(node->hasCustomProperty());
    EXPECT_NE(node->getComponent("ComExtensionData"), nullptr);
    EXPECT_EQ(node->getCustomProperty(), "scaleX");
    // The component is where the property is kept, so removing it by name takes the property with
    // it.
    EXPECT_TRUE(node->removeComponent("ComExtensionData"));
    EXPECT_FALSE(node->hasCustomProperty());
}

TEST_F(NodeTest, EnterAndExitReachTheWholeTreeAsItJoinsAndLeavesTheStage) {
    std::vector<std::string> log;
    engine::Scene* scene = runNewScene();
    auto* parent = RecordingNode::create(&log, "parent");
    // The child joins while the parent is still off the stage, so nothing is logged until the
    // parent enters the scene.
    parent->addChild(RecordingNode::create(&log, "child"));
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent"}));
    EXPECT_TRUE(parent->isRunning());
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit parent", "exit child"}));
    // The child still belongs to its parent, but having left the stage with it, it no longer runs.
    EXPECT_FALSE(parent->getChildren().front()->isRunning());
}

TEST_F(NodeTest, ScheduledCallbacksWaitForTheStage) {
    Node* node = Node::create();
    // Keeps the node alive through the frames it spends without a parent, before it joins the
    // scene and after it leaves; the release() at the end matches it.
    node->retain();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "tick");
    frames(3);
    EXPECT_EQ(calls, 0);
    runNewScene()->addChild(node);
    frames(3);
    EXPECT_EQ(calls, 3);
    // Passing false leaves the schedule in place: the callback only pauses, so the count stays at
    // 3 while "tick" is still known to the node.
    node->removeFromParentAndCleanup(false);
    frames(2);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(node->isScheduled("tick"));
    node->release();
}

}  // namespace
