/*
 * Checks the node helpers of Utils for geometry, centring, opacity and digit sprites on small
 * trees built by hand. Most geometry tests start from the same box, whose off-centre anchor
 * exposes a formula that mixes up position, origin and centre. Expected points follow from origin
 * = position - anchor * size, or from the position alone when the node ignores its anchor.
 */
#include <gtest/gtest.h>

#include "Utils/Utils.h"
#include "engine/StageFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

class UtilsNode : public quorvel::test::StageFixture {
protected:
    // A 40 x 20 node at 100,50 with its anchor at 0.25,0.5.
    static Node* box(bool ignoreAnchor = false) {
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setAnchorPoint(Vec2(0.25f, 0.5f));
        node->setPosition(Vec2(100, 50));
        node->setIgnoreAnchorPointForPosition(ignoreAnchor);
        return node;
    }
};

TEST_F(UtilsNode, PointsOfANode) {
    Node* node = box();
    // The origin is 100 - 0.25 * 40 = 90 and 50 - 0.5 * 20 = 40. The centre adds half the size,
    // while the local points leave the origin out.
    EXPECT_EQ(Utils::getOrigin(node), Vec2(90, 40));
    EXPECT_EQ(Utils::getCenter(node), Vec2(110, 50));
    EXPECT_EQ(Utils::getLocalCenter(node), Vec2(20, 10));
    EXPECT_EQ(Utils::getLocalPoint(node, 0.5f, 1.0f), Vec2(20, 20));
    EXPECT_EQ(Utils::getLocalPoint(node, Vec2(1.0f, 0.0f)), Vec2(40, 0));
    // Fractions of the size are added to the origin: 90 + 40 = 130 and 40 + 20 = 60.
    EXPECT_EQ(Utils::getPoint(node, 1.0f, 1.0f), Vec2(130, 60));

    Node* ignoring = box(true);
    EXPECT_EQ(Utils::getOrigin(ignoring), Vec2(100, 50));
    EXPECT_EQ(Utils::getCenter(ignoring), Vec2(120, 60));

    // A null node gives the zero point.
    EXPECT_EQ(Utils::getOrigin(nullptr), Vec2());
    EXPECT_EQ(Utils::getPoint(nullptr, 1, 1), Vec2());
}

TEST_F(UtilsNode, CombineHoldsBothRectangles) {
    struct Case {
        Rect a, b, expected;
    };
    // The result runs from the smaller origins to the larger far edges. In the second case x goes
    // from -5 to 5 and y from -4 to 3, hence 10 x 7.
    const Case cases[] = {
        {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), Rect(0, 0, 15, 15)},
        {Rect(-5, 2, 1, 1), Rect(3, -4, 2, 2), Rect(-5, -4, 10, 7)},
        {Rect(0, 0, 10, 10), Rect(2, 2, 1, 1), Rect(0, 0, 10, 10)},
    };
    for (const auto& c : cases) {
        const Rect r = Utils::combine(c.a, c.b);
        EXPECT_EQ(r.origin, c.expected.origin);
        EXPECT_EQ(r.size, c.expected.size);
    }
}

TEST_F(UtilsNode, CenterNodeTakesTheAnchorIntoAccount) {
    Node* node = box();
    Utils::centerNode(node, Size(200, 100));
    // Centred in 200 x 100 the box has its origin at 80,40; the anchor offset of 10,10 makes the
    // position 90,50.
    EXPECT_EQ(node->getPosition(), Vec2(90, 50));
    EXPECT_EQ(Utils::getCenter(node), Vec2(100, 50));

    Node* ignoring = box(true);
    Utils::centerNode(ignoring, Size(200, 100));
    EXPECT_EQ(ignoring->getPosition(), Vec2(80, 40));

    Node* parent = Node::create();
    parent->setContentSize(Size(60, 40));
    Node* child = box();
    parent->addChild(child);
    // Without a target the parent's content size is used, in the parent's own coordinates: half of
    // 60 x 40.
    Utils::centerNode(child);
    EXPECT_EQ(Utils::getCenter(child), Vec2(30, 20));

    Node* other = Node::create();
    other->setContentSize(Size(40, 20));
    Node* moved = box();
    // The target needn't be the parent; only its size of 40 x 20 counts here.
    Utils::centerNode(moved, other);
    EXPECT_EQ(Utils::getCenter(moved), Vec2(20, 10));

    // With no parent, a null target or a null node, the calls leave everything as it was.
    Node* orphan = box();
    Utils::centerNode(orphan);
    Utils::centerNode(orphan, static_cast<Node*>(nullptr));
    Utils::centerNode(nullptr, Size(10, 10));
    EXPECT_EQ(orphan->getPosition(), Vec2(100, 50));
}

TEST_F(UtilsNode, TreeOpacityReachesEveryDescendant) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    root->addChild(a);
    root->addChild(b);
    a->addChild(c);
    // Only the low byte of the opacity is kept: 0x180 becomes 0x80.
    Utils::setTreeOpacity(root, 0x180);
    for (Node* node : {root, a, b, c}) EXPECT_EQ(node->getOpacity(), 0x80);
    // Starting at a changes a and its child c, but not the sibling b.
    Utils::setOpacityRecursively(a, 10);
    EXPECT_EQ(a->getOpacity(), 10);
    EXPECT_EQ(c->getOpacity(), 10);
    EXPECT_EQ(b->getOpacity(), 0x80);
    Utils::setTreeOpacity(nullptr, 1);
}

TEST_F(UtilsNode, CreateNumberPlacesDigitSpritesSideBySide) {
    writePicture("num/d1.png", 10, 16, {255, 255, 255, 255});
    writePicture("num/d2.png", 12, 16, {255, 255, 255, 255});
    writePicture("num/d-.png", 6, 16, {255, 255, 255, 255});
    // The picture name is the prefix, the character and .png, so -212 needs the pictures for -, 2
    // and 1.
    Node* number = Utils::createNumber(-212, "num/d");
    ASSERT_NE(number, nullptr);
    const auto& digits = number->getChildren();
    ASSERT_EQ(digits.size(), 4u);
    // Each x is the sum of the widths before it: 0, 6, 6 + 12 = 18, 18 + 10 = 28.
    const float expectedX[] = {0, 6, 18, 28};
    const float expectedWidth[] = {6, 12, 10, 12};
    for (size_t i = 0; i < digits.size(); ++i) {
        EXPECT_NE(dynamic_cast<engine::Sprite*>(digits[i]), nullptr);
        EXPECT_EQ(digits[i]->getPosition(), Vec2(expectedX[i], 0)) << i;
        EXPECT_EQ(digits[i]->getContentSize().width, expectedWidth[i]) << i;
    }

    Node* partly = Utils::createNumber(13, "num/d");
    ASSERT_EQ(partly->getChildrenCount(), 1u) << "a digit without a picture is left out";
}

}  // namespace
