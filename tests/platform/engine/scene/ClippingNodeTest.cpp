/*
 * Checks that a ClippingNode limits touches, as well as drawing, to what its stencil shows. Each
 * test sets up the clip, sends touches through the dispatcher and compares what the layer and the
 * button inside it heard. Neither of them swallows touches, so one tap can reach both and the
 * answer tells the clip's effect on each. World points are 100 more than stencil points on both
 * axes as long as the clip is neither moved nor scaled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Image.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

using namespace engine;

// A clipping node at (100, 100) whose stencil picture (100 x 100, lower-left corner on the
// node's origin) is opaque on x 0..39, alpha 100 on x 40..69 and clear on x 70..99. Inside it,
// a layer with a plain touch listener (nested one node down) and a button over the whole
// stencil: what each of them hears shows what the clip lets through.
class ClippingNodeTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        scene = runNewScene();
        writePicture("res/stencil.png", stencilImage());
        writePicture("res/face.png", 100, 100, Color4B::RED);
        Sprite* stencil = Sprite::create("res/stencil.png");
        ASSERT_NE(stencil, nullptr);
        // With the anchor in the corner, stencil pixel x lies at world x 100 + x.
        stencil->setAnchorPoint({0, 0});
        clip = ClippingNode::create(stencil);
        clip->setPosition(100, 100);
        scene->addChild(clip);

        // The extra node puts the layer below a child of the clip, so the clip has to count for
        // deeper descendants too.
        Node* holder = Node::create();
        clip->addChild(holder);
        Layer* layer = Layer::create();
        holder->addChild(layer);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(false);
        listener->onTouchBegan = [this](Touch*, Event*) {
            heard.push_back("layer");
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);

        button = Button::create("res/face.png");
        button->setAnchorPoint({0, 0});
        button->setSwallowTouches(false);
        // A click takes both a began and an ended that reach the button, which is why tap sends
        // the pair.
        button->addClickEventListener([this](Ref*) { heard.push_back("button"); });
        clip->addChild(button);
    }

    static Image stencilImage() {
        Image image = solidImage(100, 100, Color4B::WHITE);
        auto& pixels = image.getPixels();
        // Each pixel has four bytes with alpha last, hence the + 3. Columns 0 to 39 keep the alpha
        // of 255 from the white picture.
        for (int y = 0; y < 100; ++y)
            for (int x = 40; x < 100; ++x) pixels[(static_cast<size_t>(y) * 100 + x) * 4 + 3] = x < 70 ? 100 : 0;
        return image;
    }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    // Forgets what was heard before, so the result belongs to this tap alone. Both phases use
    // touch 0 at the same point, given in world coordinates.
    std::vector<std::string> tap(const Vec2& at) {
        heard.clear();
        dispatcher()->dispatchTouchBegan(0, at);
        dispatcher()->dispatchTouchEnded(0, at);
        return heard;
    }

    Scene* scene = nullptr;
    ClippingNode* clip = nullptr;
    Button* button = nullptr;
    std::vector<std::string> heard;
};

// The layer hears the began, the button clicks on the end.
const std::vector<std::string> kBoth{"layer", "button"};
// The layer covers the whole visible area while the button is 100 x 100, so beside the button the
// layer is alone.
const std::vector<std::string> kLayerOnly{"layer"};
const std::vector<std::string> kNone{};

TEST_F(ClippingNodeTest, TouchesReachTheChildrenOnlyWhereTheStencilShowsThem) {
    struct Case {
        Vec2 at;
        bool inverted;
        float threshold;
        std::vector<std::string> expected;
        const char* why;
    };
    // World x 155 is stencil x 55, where alpha is 100 / 255, about 0.39: above a threshold of 0.3
    // and below 0.5. A threshold of 1 is a special case that lets the faint part through and still
    // shuts out the clear part.
    const Case cases[] = {
        {{120, 150}, false, 1.0f, kBoth, "opaque part of the stencil"},
        {{100, 100}, false, 1.0f, kBoth, "the stencil's corner"},
        {{155, 150}, false, 1.0f, kBoth, "faint part, any alpha counts"},
        {{155, 150}, false, 0.5f, kNone, "faint part below the threshold"},
        {{155, 150}, false, 0.3f, kBoth, "faint part above the threshold"},
        {{185, 150}, false, 1.0f, kNone, "clear part of the stencil, on the button"},
        {{185, 150}, false, 0.01f, kNone, "clear part, low threshold"},
        {{250, 150}, false, 1.0f, kNone, "beside the stencil: the layer is there, unseen"},
        {{120, 150}, true, 1.0f, kNone, "inverted: the hole"},
        {{185, 150}, true, 1.0f, kBoth, "inverted: clear part shows the button"},
        {{250, 150}, true, 1.0f, kLayerOnly, "inverted: outside the stencil, off the button"},
    };
    for (const Case& c : cases) {
        // Both settings stay on the clip from one case to the next, so each case sets both.
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        EXPECT_EQ(tap(c.at), c.expected) << c.why;
    }
}

TEST_F(ClippingNodeTest, TheHitAreaFollowsTheStencilAndItsAncestors) {
    clip->getStencil()->setPosition(60, 0);  // opaque part now on x 160..199
    EXPECT_EQ(tap({120, 150}), kNone) << "the button is still there, the stencil is not";
    EXPECT_EQ(tap({185, 150}), kBoth);
    // The scale works from the clip's origin at 100: the opaque columns at 60..99 land on 100 + 30
    // to just under 100 + 50.
    clip->setScale(0.5f);  // opaque part on x 130..149, y 100..149
    EXPECT_EQ(tap({140, 120}), kBoth);
    EXPECT_EQ(tap({185, 150}), kNone);
    clip->getStencil()->setVisible(false);  // a stencil that draws nothing shows nothing
    EXPECT_EQ(tap({140, 120}), kNone);
}

TEST_F(ClippingNodeTest, ADrawnHoleInAnInvertedStencilTakesNoTouches) {
    DrawNode* holes = DrawNode::create();
    // The centre (50, 50) is world (150, 150). With a radius of 20, y 168 is 18 away and inside, y
    // 173 is 23 away and outside.
    holes->drawSolidCircle({50, 50}, 20, 0, 32, Color4F::MAGENTA);
    clip->setStencil(holes);
    clip->setInverted(true);
    EXPECT_EQ(tap({150, 150}), kNone) << "middle of the hole";
    EXPECT_EQ(tap({150, 168}), kNone) << "near the rim";
    EXPECT_EQ(tap({150, 173}), kBoth) << "just past the rim";
    clip->setInverted(false);
    EXPECT_EQ(tap({150, 150}), kBoth);
    // (110, 110) is 40 from the centre on each axis, about 57 in all, well beyond the radius.
    EXPECT_EQ(tap({110, 110}), kNone) << "inside the button, outside the circle";
}

TEST_F(ClippingNodeTest, ATouchDraggedOutOfTheStencilIsCancelled) {
    std::vector<Widget::TouchEventType> phases;
    button->addTouchEventListener([&](Ref*, Widget::TouchEventType type) { phases.push_back(type); });
    dispatcher()->dispatchTouchBegan(0, {120, 150});
    // x 185 is still over the button, which reaches to 200, but on the clear part of the stencil.
    // So it is the clip that ends the highlight.
    dispatcher()->dispatchTouchMoved(0, {185, 150});
    EXPECT_FALSE(button->isHighlighted());
    dispatcher()->dispatchTouchEnded(0, {185, 150});
    EXPECT_EQ(phases, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::BEGAN, Widget::TouchEventType::MOVED,
                                                           Widget::TouchEventType::CANCELED}));
    // The single entry is the layer's began. The cancelled touch must not count as a click even
    // though it was released over the button.
    EXPECT_EQ(heard, kLayerOnly) << "no click";
}

TEST_F(ClippingNodeTest, WithoutAStencilNothingIsClipped) {
    // Without a stencil the clip lets everything through: 185 was on its clear part and 250 beside
    // it.
    clip->setStencil(nullptr);
    EXPECT_EQ(tap({185, 150}), kBoth);
    EXPECT_EQ(tap({250, 150}), kLayerOnly);
}

}  // namespace
