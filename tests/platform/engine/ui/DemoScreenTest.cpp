/*
 * Draws a complete screen offscreen and judges it by sampled pixels and by the frame numbers of
 * animation events. SetUp fills the fixture's root folder with the demo files and with pictures
 * painted in code, so the expected colours below follow from the painting functions. The test then
 * loads and lays out the screen, adds the two animations under the same root and advances frame by
 * frame. One image taken after 15 frames serves every pixel check, and the event log and counter
 * are compared after 120.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/skeletal/ArmatureDisplay.h"
#include "engine/skeletal/ArmatureFactory.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/UiHelper.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The font is copied when the machine has it. Without it the test still runs, because no pixel
// check aims at the glyphs.
constexpr const char* kSystemRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// The demo screen of the fixtures (a title, a button, a loading bar) with a looping skeleton
// and a looping armature, drawn offscreen at 1280 x 720 and written to demo_screen.png in the
// build folder.
class DemoScreenTest : public quorvel::test::StageFixture {
protected:
    // The base SetUp comes first because m_root is used right after it. The renderer is handed to
    // the Director before the scene starts to run.
    void SetUp() override {
        StageFixture::SetUp();
        const fs::path fixtures = fs::path(QUORVEL_SOURCE_DIR) / "tests/platform/engine/ui/fixtures/demo";
        // copy_file does not create parent folders, so the target folder has to exist first.
        fs::create_directories(fs::path(m_root) / "demo");
        // The iterator does not descend and copy_file throws on a folder or an existing target, so
        // the fixture folder must stay flat and the root must start without these files.
        for (const auto& entry : fs::directory_iterator(fixtures))
            fs::copy_file(entry.path(), fs::path(m_root) / "demo" / entry.path().filename());
        if (fs::exists(kSystemRoboto)) {
            fs::create_directories(fs::path(m_root) / "res/Font");
            fs::copy_file(kSystemRoboto, fs::path(m_root) / "res/Font/Roboto-Regular.ttf");
        }
        writePictures();
        renderer = SdlRenderer::createOffscreen(1280, 720);
        // A failed assertion here skips the test body, but TearDown still runs, so TearDown must
        // cope with a null renderer.
        ASSERT_NE(renderer, nullptr);
        Director::getInstance()->setRenderer(renderer);
        scene = runNewScene();
    }
    void TearDown() override {
        // The factory is a singleton, so the skeleton and atlas data loaded by the test would
        // otherwise outlive it. It goes before the base fixture is torn down.
        ArmatureFactory::destroyInstance();
        StageFixture::TearDown();
    }

    static Image paint(int width, int height, const std::function<Color4B(int x, int y)>& pixel) {
        // Four bytes per pixel in r, g, b, a order, with row 0 first. The cast widens the product
        // before it is multiplied, so it is not computed in int.
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Color4B c = pixel(x, y);
                uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        return Image(width, height, std::move(rgba), true);
    }
    // A rounded box with a border, the way the game's pictures look.
    static Image roundedBox(int width, int height, int radius, Color4B fill, Color4B border) {
        return paint(width, height, [=](int x, int y) {
            // How far the pixel centre lies outside the rectangle inset by radius, or 0 within it.
            // At width 64 and radius 16, x = 0 gives 15.5, x = 63 gives 63.5 - 48 = 15.5 and x =
            // 32 gives 0.
            const float dx = std::max({radius - x - 0.5f, x + 0.5f - (width - radius), 0.0f});
            const float dy = std::max({radius - y - 0.5f, y + 0.5f - (height - radius), 0.0f});
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Both offsets are above 0 only near a corner, which is what rounds it: pixel (0, 0)
            // has distance 21.9 against a radius of 16 and stays transparent.
            if (distance > radius) return Color4B::TRANSPARENT_BLACK;
            // The border is 4 pixels deep. With radius 16, halfway down the left side, x = 3 gives
            // 12.5, above 12, and is border, while x = 4 gives 11.5 and is fill.
            return distance > radius - 4 || x < 2 || y < 2 || x >= width - 2 || y >= height - 2 ? border : fill;
        });
    }
    void writePictures() {
        writePicture("demo/button.png", roundedBox(64, 64, 16, {40, 120, 220, 255}, {200, 230, 255, 255}));
        writePicture("demo/button_pressed.png", roundedBox(64, 64, 16, {20, 70, 150, 255}, {200, 230, 255, 255}));
        writePicture("demo/bar_bg.png", roundedBox(32, 32, 10, {50, 50, 60, 255}, {120, 120, 140, 255}));
        // Green rises by 4 per row from 170 to 230, which fits a byte. Row 8 has 170 + 32 = 202,
        // the value expected in the filled part of the bar.
        writePicture("demo/bar_fill.png",
                     paint(32, 16, [](int, int y) { return Color4B(60, static_cast<uint8_t>(170 + y * 4), 80, 255); }));
        // Two pictures side by side: the left 64 columns hold the hub, a white disc with an orange
        // ring from radius 24 to 31, and the right 64 hold the blade, a band 16 rows high.
        writePicture("demo/spinner.png", paint(128, 64, [](int x, int y) {
                         if (x < 64) {
                             const float d = std::hypot(x - 31.5f, y - 31.5f);
                             if (d > 31) return Color4B::TRANSPARENT_BLACK;
                             return d > 24 ? Color4B(255, 150, 30, 255) : Color4B(250, 250, 250, 255);
                         }
                         return y >= 24 && y < 40 ? Color4B(120, 230, 240, 255) : Color4B::TRANSPARENT_BLACK;
                     }));
        // The armature's box: yellow top half, magenta bottom half, so a flip would show.
        writePicture("demo/bouncer_tex.png", paint(64, 64, [](int x, int y) {
                         if (x >= 48) return Color4B::TRANSPARENT_BLACK;
                         return y < 32 ? Color4B(255, 230, 0, 255) : Color4B(230, 0, 200, 255);
                     }));
    }
    // Takes scene coordinates, where y grows upwards, and flips them to image rows counted from
    // the top: in a 720 high frame y = 180 reads row 539. Fractions are cut off, and the point
    // must lie inside the frame.
    static Color4B at(const Image& frame, float x, float y) {
        const uint8_t* p = frame.pixelAt(static_cast<int>(x), frame.getHeight() - 1 - static_cast<int>(y));
        return {p[0], p[1], p[2], p[3]};
    }

    std::shared_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
};

// Allows 12 steps per channel for blending and filtering, and ignores alpha. An expected 202
// accepts 190 to 214.
MATCHER_P3(IsRgb, r, g, b, "") {
    return std::abs(arg.r - r) <= 12 && std::abs(arg.g - g) <= 12 && std::abs(arg.b - b) <= 12;
}

TEST_F(DemoScreenTest, RendersTheScreenWithALoopingSkeletonAndArmature) {
    Node* root = ScreenLoader::load("demo/demo.csb");
    ASSERT_NE(root, nullptr);
    // With a centred anchor at (640, 360) and a size of 1280 x 720, the root's lower left corner
    // falls on (0, 0), so positions inside the root equal screen positions.
    root->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    root->setContentSize(Director::getInstance()->getVisibleSize());
    root->setPosition(640, 360);
    // Has to follow the resize, because the children are placed from the root's size, and has to
    // precede the reading of spinnerPlace below.
    UiHelper::doLayout(root);
    scene->addChild(root);

    SkeletonAnimation* spinner = SkeletonAnimation::createWithJsonFile("demo/spinner.json", "demo/spinner.atlas");
    ASSERT_NE(spinner, nullptr);
    Node* place = root->getChildByName("spinnerPlace");
    ASSERT_NE(place, nullptr);
    spinner->setPosition(place->getPosition());
    root->addChild(spinner);
    std::vector<std::string> spinnerLog;
    // The listeners are set before setAnimation so that the start is not missed. They hold
    // spinnerLog by reference, so it must live as long as frames are run.
    spinner->setStartListener([&](TrackEntry*) {
        spinnerLog.push_back("start " + std::to_string(Director::getInstance()->getTotalFrames()));
    });
    spinner->setCompleteListener([&](TrackEntry*) {
        spinnerLog.push_back("complete " + std::to_string(Director::getInstance()->getTotalFrames()));
    });
    spinner->setEventListener([&](TrackEntry*, const SkeletonEvent& event) {
        spinnerLog.push_back(event.name + " " + std::to_string(Director::getInstance()->getTotalFrames()));
    });
    ASSERT_NE(spinner->setAnimation(0, "spin", true), nullptr);

    ASSERT_NE(ArmatureFactory::getInstance()->loadSkeletonData("demo/bouncer_ske.json"), nullptr);
    ASSERT_NE(ArmatureFactory::getInstance()->loadTextureAtlasData("demo/bouncer_tex.json"), nullptr);
    ArmatureDisplay* bouncer = ArmatureFactory::getInstance()->buildArmatureDisplay("Bouncer");
    ASSERT_NE(bouncer, nullptr);
    bouncer->setPosition(200, 150);
    root->addChild(bouncer);
    int tops = 0;
    // The comparison adds 1 for "top" and 0 for any other frame event.
    bouncer->addEventListener(ArmatureEvent::kFrameEvent,
                              [&](const ArmatureEvent& event) { tops += event.name == "top"; });
    // A play count of 0 repeats without end, which the isPlaying check after 120 frames depends
    // on.
    bouncer->getAnimation()->play("bounce", 0);

    // 0.25 s: the spinner's arm has turned a quarter clockwise (pointing down), the box has
    // risen 30 of its 60 and turned a quarter of its 90 degrees.
    frames(15);
    const Image frame = renderer->readPixels();
    const std::string output = std::string(QUORVEL_BINARY_DIR) + "/demo_screen.png";
    // Saved before the pixel checks, so a failed colour leaves a picture to look at.
    ASSERT_TRUE(renderer->saveScreenshot(output)) << output;

    const Vec2 hub = spinner->getPosition();
    EXPECT_EQ(hub, Vec2(1280 - 160, 160));
    EXPECT_THAT(at(frame, hub.x, hub.y), IsRgb(250, 250, 250)) << "hub centre";
    // 50 pixels from the hub is beyond the disc's radius of 31, so this point can match only if
    // the blade has turned there.
    EXPECT_THAT(at(frame, hub.x, hub.y - 50), IsRgb(120, 230, 240)) << "blade below the hub";
    EXPECT_THAT(at(frame, hub.x + 50, hub.y), IsRgb(28, 36, 58)) << "nothing to the right any more";

    auto* play = dynamic_cast<Button*>(UiHelper::seekWidgetByTag(root, 1));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getPosition(), Vec2(640, 720 * 0.55f));
    EXPECT_THAT(at(frame, 640 - 100, 720 * 0.55f + 30), IsRgb(40, 120, 220)) << "button fill";
    auto* bar = dynamic_cast<LoadingBar*>(UiHelper::seekWidgetByName(root, "loadingBar"));
    ASSERT_NE(bar, nullptr);
    // The bar is 600 wide from x = 340, so the two samples are at x = 520 and x = 880. They show a
    // fill that ends somewhere between 30 and 90 percent.
    EXPECT_THAT(at(frame, 640 - 300 + 600 * 0.3f, 180), IsRgb(60, 202, 80)) << "filled part";
    EXPECT_THAT(at(frame, 640 - 300 + 600 * 0.9f, 180), IsRgb(50, 50, 60)) << "empty part";

    // The box centre is 20 + 30 above the armature origin, in y-up scene terms.
    EXPECT_THAT(at(frame, 200, 150 + 50 + 12), IsRgb(255, 230, 0)) << "yellow half on top";
    // At a tilt of 22.5 degrees a point 12 above or below the centre is still about 11 from the
    // colour boundary, so the turn does not disturb either sample.
    EXPECT_THAT(at(frame, 200, 150 + 50 - 12), IsRgb(230, 0, 200)) << "magenta half below";

    frames(120 - 15);
    // Frames counted from 0: the first frame is frame 0.
    EXPECT_EQ(spinnerLog, (std::vector<std::string>{"start 0", "turn 29", "complete 59", "turn 89", "complete 119"}));
    EXPECT_EQ(tops, 2);
    EXPECT_TRUE(bouncer->getAnimation()->isPlaying());
}

}  // namespace
