/*
 * Runs the shared visual effects on a test stage and checks the resulting node state: opacities,
 * positions, child counts, texture rectangles and rotation. Some tests call startWithTarget and
 * update by hand with a progress from 0 to 1, while others attach nodes to a running scene and
 * advance it with frames(), 60 to the second. Toasts, node toasts, sprite sheets, flips, progress
 * timers and clipping nodes are covered.
 */
#include <gtest/gtest.h>

#include "Common/EffectMgr.h"
#include "Common/NodeToast.h"
#include "Common/SpriteSheetAnimation.h"
#include "Common/TimeProgressEffect.h"
#include "Common/Toast.h"
#include "Common/TreeFadeIn.h"
#include "Common/TreeFadeOut.h"
#include "LogCapture.h"
#include "Resources/EncryptManager.h"
#include "engine/StageFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/FadeIn.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Node;

class EffectsTest : public quorvel::test::StageFixture {
protected:
    void TearDown() override {
        // The encryption switch sits in a singleton and would otherwise stay on for later tests.
        EncryptManager::getInstance()->setEnabledEncrypto(false);
        StageFixture::TearDown();
    }
    void useShippedAssets() {
        engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
        EncryptManager::getInstance()->setEnabledEncrypto(true);
    }
};

TEST_F(EffectsTest, TreeFadesReachEveryDescendantWithoutCascading) {
    Node* root = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    root->addChild(child);
    child->addChild(grandChild);
    root->setOpacity(200);

    // 0x100 + 40 is 296, which doesn't fit in a byte; only the low byte, 40, becomes the target.
    TreeFadeIn* fadeIn = TreeFadeIn::create(0.25f, 0x100 + 40);
    fadeIn->startWithTarget(root);
    fadeIn->update(0.5f);
    EXPECT_EQ(root->getOpacity(), 120) << "own opacity from 200 to the low byte, 40";
    // Descendants fade from 0 to 255 whatever the root's target is: half of 255 is 127.5, cut to
    // 127.
    EXPECT_EQ(child->getOpacity(), 127);
    EXPECT_EQ(grandChild->getOpacity(), 127);

    TreeFadeOut* fadeOut = TreeFadeOut::create(0.25f, 255);
    fadeOut->startWithTarget(root);
    fadeOut->update(0.25f);
    // A quarter of the way from 255 down to 0 leaves 191.25, cut to 191.
    EXPECT_EQ(child->getOpacity(), 191);
    EXPECT_EQ(grandChild->getOpacity(), 191);
    fadeOut->update(1.0f);
    // The root ends at its own target, 255, while its descendants end at 0.
    EXPECT_EQ(root->getOpacity(), 255);
    EXPECT_EQ(grandChild->getOpacity(), 0);

    // Reversing swaps the class as well as the target: a fade in turns into a fade out to 255, and
    // a fade out into a fade in to 0, with the duration kept.
    auto* reversedIn = dynamic_cast<TreeFadeOut*>(fadeIn->reverse());
    ASSERT_NE(reversedIn, nullptr);
    EXPECT_EQ(reversedIn->getToOpacity(), 255);
    auto* reversedOut = dynamic_cast<TreeFadeIn*>(fadeOut->reverse());
    ASSERT_NE(reversedOut, nullptr);
    EXPECT_EQ(reversedOut->getToOpacity(), 0);
    EXPECT_FLOAT_EQ(reversedOut->getDuration(), 0.25f);
}

TEST_F(EffectsTest, ASecondToastReplacesTheFirstAtOnceAndTheToastGoesByItself) {
    useShippedAssets();
    engine::Scene* scene = runNewScene();
    Toast* first = Toast::makeToast("first", 1.0f, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), engine::Vec2(640, 100));
    EXPECT_EQ(scene->getChildByTag(Toast::kTag), first);

    // Capturing starts after the first toast, so the counts cover only what the second one logs
    // while replacing it.
    LogCapture log;
    Toast* second = Toast::makeToast("second", 1.0f, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(log.countMessage("TOAST FALSE"), 1);
    EXPECT_EQ(log.countMessage("remove toast"), 1);
    // The last argument picks the height: 1 gives y 100, 2 gives 620 and 0 gives 360, with x at
    // 640 each time.
    EXPECT_EQ(second->getPosition(), engine::Vec2(640, 620));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(second->getLocalZOrder(), Toast::kZOrder);

    frames(60 * 2);  // 0.3 s in, 1 s, 0.3 s out
    EXPECT_EQ(scene->getChildByTag(Toast::kTag), nullptr);
    log.clear();
    // Removing when no toast is showing is allowed and only logs.
    Toast::removeToast();
    EXPECT_EQ(log.countMessage("TOAST TRUE"), 1);
    EXPECT_EQ(log.countMessage("_toast null"), 1);

    Toast* middle = Toast::makeToast("middle", 1.0f, 0);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->getPosition(), engine::Vec2(640, 360));
}

TEST_F(EffectsTest, NodeToastOnePerTagAndRemovedAfterItsActions) {
    engine::Scene* scene = runNewScene();
    Node* shown = Node::create();
    NodeToast* toast = NodeToast::create(scene, shown, 5, 1.0f);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(shown->getParent(), toast);
    // Tag 5 is still in use, so the second request gets null and the scene stays as it was.
    EXPECT_EQ(NodeToast::create(scene, Node::create(), 5, 1.0f), nullptr);
    // Tag -1 is exempt from the one-per-tag rule, and a duration of 0 selects the default.
    EXPECT_NE(NodeToast::create(scene, Node::create(), -1, 0.0f), nullptr);
    EXPECT_NE(NodeToast::create(scene, Node::create(), -1, 0.0f), nullptr);
    EXPECT_EQ(NodeToast::create(nullptr, Node::create(), -1, 1.0f), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 3u);

    frames(60 * 2 + 5);  // 0.5 s + 1 s + 0.5 s
    EXPECT_EQ(scene->getChildByTag(5), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 2u) << "the untagged ones wait the 3 s default";
    // Now 245 frames, about 4.08 s, just past the 0.5 + 3 + 0.5 s of the untagged ones.
    frames(60 * 2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EffectsTest, SpriteSheetShowsFramesRowByRowAndLoops) {
    // 30 by 20 pixels in 2 rows and 3 columns gives cells of 10 by 10.
    writePicture("sheet.png", 30, 20, engine::Color4B::RED);
    EXPECT_EQ(SpriteSheetAnimation::create("sheet.png", 0, 3, 0.1f), nullptr);
    EXPECT_EQ(SpriteSheetAnimation::create("missing.png", 2, 3, 0.1f), nullptr);
    SpriteSheetAnimation* sheet = SpriteSheetAnimation::create("sheet.png", 2, 3, 0.1f);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getSprite()->getTextureRect(), engine::Rect(0, 0, 10, 10));

    std::vector<engine::Vec2> shown;
    for (int i = 0; i < 7; ++i) {
        // The first update shows cell (0, 0) again, so the index moves on after a cell is shown.
        // The seventh update is back at the start, since 2 x 3 cells make six.
        sheet->update(0.1f);
        const engine::Vec2 origin = sheet->getSprite()->getTextureRect().origin;
        shown.emplace_back(origin.x / 10, origin.y / 10);
    }
    const std::vector<engine::Vec2> expected = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 0}};
    EXPECT_EQ(shown, expected);

    runNewScene()->addChild(sheet);
    EXPECT_TRUE(sheet->isScheduled("SpriteSheetAnimation::update"));
    sheet->removeFromParent();
}

TEST_F(EffectsTest, FlipTimeProgressAndClipping) {
    engine::ActionInterval* flip = EffectMgr::createFlipX(0.4f);
    EXPECT_FLOAT_EQ(flip->getDuration(), 0.4f);
    Node* card = Node::create();
    runNewScene()->addChild(card);
    card->runAction(flip);
    // 30 frames are 0.5 s, longer than the 0.4 s flip, so the card has come to rest at 180
    // degrees.
    frames(30);
    EXPECT_FLOAT_EQ(card->getRotation3D().y, 180);

    writePicture("bar.png", 10, 10, engine::Color4B::GREEN);
    engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
    TimeProgressEffect* effect = TimeProgressEffect::create(timer, 1.0f, 0.8f);
    EXPECT_EQ(effect->getProgressTimer(), timer);
    card->addChild(timer);
    timer->runAction(effect);
    frames(30);
    // The effect runs from 80 percent down to 0 in 1 s, so half way it stands at 40.
    EXPECT_NEAR(timer->getPercentage(), 40, 0.01);
    frames(30);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);

    engine::ClippingNode* clipping = EffectMgr::createClipping("bar.png");
    EXPECT_TRUE(clipping->isInverted());
    EXPECT_FLOAT_EQ(clipping->getAlphaThreshold(), 0.1f);
    EXPECT_EQ(clipping->getPosition(), engine::Vec2(640, 360));
    EXPECT_NE(clipping->getStencil(), nullptr);
    EXPECT_EQ(clipping->getChildrenCount(), 1u);
}

}  // namespace
