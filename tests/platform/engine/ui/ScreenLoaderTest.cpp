/*
 * Checks how a JSON screen description becomes a tree of nodes and widgets. The fixture writes
 * small pictures and screen files, and each test loads one through ScreenLoader and inspects the
 * result. The tests cover the properties read for each type, the errors given for files that
 * cannot be used, and the layout pass. That pass works from the root's current size, so the root
 * has to be resized before UiHelper::doLayout runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/StageFixture.h"
#include "engine/scene/ComExtensionData.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiHelper.h"

namespace {

using namespace engine;

// Supplies three pictures of known, different sizes, so a size found on a widget tells which
// picture it came from.
class ScreenLoaderTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, before anything is written through its helpers.
        StageFixture::SetUp();
        writePicture("res/bg.png", 64, 32, Color4B::BLUE);
        writePicture("res/btn.png", 120, 40, Color4B::RED);
        writePicture("res/bar.png", 200, 20, Color4B::GREEN);
    }
    // Wraps the given root object in the header shared by the screens here, so a test spells out
    // only its node tree. The design size is fixed at 1280 x 720, which is what the expected root
    // size and layout numbers start from. The root text is pasted in as it is, so a malformed node
    // reaches the loader unchanged.
    void writeScreen(const std::string& name, const std::string& root) {
        writeFile(name,
                  R"({"format": "quorvel-screen", "version": 1, "designSize": [1280, 720], "root": )" + root + "}");
    }
};

TEST_F(ScreenLoaderTest, BuildsEveryTypeWithItsPropertiesAndACustomPropertyOnEachNode) {
    writeScreen("res/all.csb", R"({"type": "panel", "name": "root", "backgroundColor": [0, 0, 0, 128], "children": [
        {"type": "node", "name": "group", "position": [10, 20], "children": [
            {"type": "sprite", "name": "spr", "image": "res/bg.png", "customProperty": "scale"}]},
        {"type": "image", "name": "imgBG", "image": "res/bg.png", "scale9": [4, 4, 4, 4], "size": [300, 100]},
        {"type": "button", "name": "btnPlay", "tag": 3, "normal": "res/btn.png", "text": "Play", "zOrder": 5,
         "anchor": [0, 1], "scale": [2, 3], "rotation": 45, "opacity": 100, "color": [255, 0, 0]},
        {"type": "text", "name": "txtLevel", "text": "Level", "visible": false},
        {"type": "textfield", "name": "txtName", "text": "your name", "size": [200, 40]},
        {"type": "loadingbar", "name": "loadingBar", "image": "res/bar.png", "percent": 30, "direction": "right"},
        {"type": "slider", "name": "slider", "image": "res/bar.png", "normal": "res/btn.png", "percent": 50},
        {"type": "particle", "name": "particle", "image": "res/bg.png"},
        {"type": "sprite", "name": "missing", "image": "res/nothing.png"}
    ]})");
    Node* root = ScreenLoader::load("res/all.csb");
    ASSERT_NE(root, nullptr);
    // The root panel states no size of its own, so 1280 x 720 can only come from designSize.
    EXPECT_EQ(root->getContentSize(), Size(1280, 720)) << "the root takes the design size";
    EXPECT_NE(dynamic_cast<Panel*>(root), nullptr);
    // Nine direct children: the sprite inside "group" is not counted here, only in the walk below.
    ASSERT_EQ(root->getChildrenCount(), 9u);

    std::vector<Node*> all{root};
    // Walks the tree breadth first, with the list serving as its own queue. It goes by index
    // because push_back may move the vector's storage, which would invalidate iterators. The total
    // is the root, its nine children and the one sprite under "group", so 11.
    for (size_t i = 0; i < all.size(); ++i)
        for (Node* child : all[i]->getChildren()) all.push_back(child);
    EXPECT_EQ(all.size(), 11u);
    // Only "spr" names a customProperty in the file, yet the other ten nodes must carry one as
    // well.
    for (Node* node : all) EXPECT_TRUE(node->hasCustomProperty()) << node->getName();
    EXPECT_EQ(root->getChildByName("group")->getChildByName("spr")->getCustomProperty(), "scale");

    auto* image = dynamic_cast<ImageView*>(root->getChildByName("imgBG"));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isScale9Enabled());
    // The stated size wins over the picture's own 64 x 32.
    EXPECT_EQ(image->getContentSize(), Size(300, 100));
    // Finding the button by its tag and then checking its name proves both were read onto the same
    // widget.
    auto* button = dynamic_cast<Button*>(UiHelper::seekWidgetByTag(root, 3));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getName(), "btnPlay");
    // The file gives the button no size, so it takes the 120 x 40 of btn.png. The scale of 2 by 3
    // is not multiplied into the content size.
    EXPECT_EQ(button->getContentSize(), Size(120, 40)) << "pictures give the size";
    EXPECT_EQ(button->getTitleText(), "Play");
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getLocalZOrder(), 5);
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0, 1));
    // The two scale factors differ, so a loader that used the first for both axes would give 2
    // here.
    EXPECT_FLOAT_EQ(button->getScaleY(), 3);
    EXPECT_FLOAT_EQ(button->getRotation(), 45);
    EXPECT_EQ(button->getOpacity(), 100);
    // Green is the telling channel: the red of 255 would look the same on a white button, while
    // green has to drop to 0.
    EXPECT_EQ(button->getColor().g, 0);
    EXPECT_FALSE(root->getChildByName("txtLevel")->isVisible());
    auto* field = dynamic_cast<TextField*>(root->getChildByName("txtName"));
    ASSERT_NE(field, nullptr);
    // For a text field the "text" member becomes the placeholder, where for a button it becomes
    // the title.
    EXPECT_EQ(field->getPlaceHolder(), "your name");
    EXPECT_EQ(field->getContentSize(), Size(200, 40));
    auto* bar = dynamic_cast<LoadingBar*>(root->getChildByName("loadingBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 30);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    // The bar and the slider share bar.png and both have a percent, but only the slider takes
    // touches.
    EXPECT_FALSE(bar->isTouchEnabled());
    auto* slider = dynamic_cast<Slider*>(root->getChildByName("slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->getPercent(), 50);
    EXPECT_TRUE(slider->isTouchEnabled());
    EXPECT_EQ(root->getChildByName("group")->getAnchorPoint(), Vec2(0, 0)) << "plain nodes anchor at their corner";
    auto* particle = dynamic_cast<ParticleSystem*>(root->getChildByName("particle"));
    ASSERT_NE(particle, nullptr);
    EXPECT_NE(particle->getTexture(), nullptr);
    auto* missing = dynamic_cast<Sprite*>(root->getChildByName("missing"));
    // A picture that cannot be found does not fail the load: the node stays in the tree without a
    // texture.
    ASSERT_NE(missing, nullptr) << "a missing picture leaves an empty sprite";
    EXPECT_EQ(missing->getTexture(), nullptr);
}

TEST_F(ScreenLoaderTest, MissingAndMalformedFilesGiveNullAndOneLogLine) {
    // Starts capturing before the first load, so the lines of both failures are counted.
    LogCapture log;
    // The tag is a string where an integer is needed, one level below the root, so the message has
    // to give the path to the member as well as the file.
    writeScreen("res/bad.csb", R"({"type": "node", "children": [{"type": "button", "tag": "one"}]})");
    EXPECT_EQ(ScreenLoader::load("res/bad.csb"), nullptr);
    EXPECT_EQ(ScreenLoader::load("res/none.csb"), nullptr);
    // Copied before tryLoad runs below, so the count of two covers just the two load calls.
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("res/bad.csb: root.children[0].tag: expected an integer"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("res/none.csb: cannot be read"), std::string::npos) << lines[1];
    // tryLoad hands the caller the same message that load writes to the log.
    const engine::Result<Node*> refused = ScreenLoader::tryLoad("res/bad.csb");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), "res/bad.csb: root.children[0].tag: expected an integer");
}

TEST_F(ScreenLoaderTest, LayoutPassPlacesChildrenOnEachScreenShapeAfterTheRootIsResized) {
    writeScreen("res/layout.csb", R"({"type": "panel", "children": [
        {"type": "image", "name": "centre", "image": "res/bg.png", "layout": {"percentPosition": [0.5, 0.5]}},
        {"type": "button", "name": "close", "normal": "res/btn.png", "anchor": [1, 1],
         "layout": {"margin": {"right": 10, "top": 10}}},
        {"type": "loadingbar", "name": "bar", "image": "res/bar.png",
         "layout": {"margin": {"left": 100, "right": 100, "bottom": 40}, "stretch": [true, false]}},
        {"type": "panel", "name": "side", "layout": {"percentSize": [0.25, 1]}, "children": [
            {"type": "text", "name": "label", "text": "", "layout": {"percentPosition": [0.5, 0.9]}}]}
    ]})");
    // The design width, a narrower and a wider one. The screen is loaded afresh for each, so no
    // width starts from the layout of the one before.
    for (float width : {1280.0f, 960.0f, 1440.0f}) {
        SCOPED_TRACE(width);
        Node* root = ScreenLoader::load("res/layout.csb");
        ASSERT_NE(root, nullptr);
        // What a screen does with its root: centred, sized to the visible area, laid out again.
        root->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        // Resizing alone is not relied on to move the children; doLayout below does that with the
        // new size.
        root->setContentSize(Size(width, 720));
        root->setPosition(width / 2, 360);
        UiHelper::doLayout(root);
        // Children are placed in the root's own space, so the root's anchor and position do not
        // enter these numbers.
        EXPECT_EQ(root->getChildByName("centre")->getPosition(), Vec2(width / 2, 360));
        // With the anchor at the top right corner, the margins come straight off the root's size:
        // at width 960 that is (950, 710).
        EXPECT_EQ(root->getChildByName("close")->getPosition(), Vec2(width - 10, 710));
        Node* bar = root->getChildByName("bar");
        // Stretched across only: the width is what the margins of 100 on either side leave, so
        // 1080 at width 1280, while the height stays at the picture's 20.
        EXPECT_FLOAT_EQ(bar->getContentSize().width, width - 200);
        EXPECT_FLOAT_EQ(bar->getPositionX(), width / 2);
        // The bottom margin of 40 plus half the bar's height of 20, as the position is that of the
        // bar's middle.
        EXPECT_FLOAT_EQ(bar->getPositionY(), 40 + 10);
        Node* side = root->getChildByName("side");
        EXPECT_EQ(side->getContentSize(), Size(width / 4, 720));
        // Half of the side panel's width and 0.9 of its height: at width 960 the panel is 240 wide
        // and the label sits at (120, 648). This comes out only if the panel gets its size before
        // its child is placed.
        EXPECT_EQ(side->getChildByName("label")->getPosition(), Vec2(width / 8, 648)) << "children after parents";
    }
}

}  // namespace
