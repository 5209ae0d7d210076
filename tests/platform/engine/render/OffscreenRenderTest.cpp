/*
 * Draws small scenes with an offscreen renderer and compares single pixels with colours worked out
 * from the geometry. The fixture gives the director that renderer, starts an empty scene and
 * writes a white and a red picture for sprites to load. A test then builds its nodes, advances one
 * frame with drawFrame() and samples the returned image through at(), which takes scene
 * coordinates. Tests that loop over variants empty the scene at the start of each round, so
 * nothing from the previous round is sampled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

namespace {

using namespace engine;

// The macro must expand to a string literal, because it is joined with the path at compile time.
constexpr const char* kShippedRoboto = QUORVEL_SOURCE_DIR "/assets/res/Font/Roboto-Regular.ttf";

// Scenes drawn offscreen at 1280 x 720 (one pixel per design point) and checked by pixels.
class OffscreenRenderTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        m_renderer = SdlRenderer::createOffscreen(1280, 720);
        ASSERT_NE(m_renderer, nullptr);
        Director::getInstance()->setRenderer(m_renderer);
        m_scene = runNewScene();
        writePicture("white.png", 100, 100, Color4B::WHITE);
        writePicture("red.png", 100, 50, Color4B::RED);
    }

    // Advances the stage by a frame as well as reading it back, so each call also moves running
    // transitions and particles on. The image is read after the drawing is done.
    Image drawFrame() {
        frames(1);
        return m_renderer->readPixels();
    }
    // The colour at a design point (y up).
    static Color4B at(const Image& frame, int x, int y) {
        // Image rows count from the top while design points count from the bottom, so y = 0 reads
        // row 719 and y = 100 reads row 619.
        const uint8_t* p = frame.pixelAt(x, frame.getHeight() - 1 - y);
        return {p[0], p[1], p[2], p[3]};
    }
    // The position is relative to the parent, or to the scene when no parent is given.
    Sprite* spriteAt(const std::string& file, float x, float y, Node* parent = nullptr) {
        Sprite* sprite = Sprite::create(file);
        EXPECT_NE(sprite, nullptr);
        sprite->setPosition(x, y);
        (parent ? parent : m_scene)->addChild(sprite);
        return sprite;
    }

    std::shared_ptr<SdlRenderer> m_renderer;
    Scene* m_scene = nullptr;
};

// Allows a difference of 2 in each channel for rounding in blending, and ignores alpha. The 8-bit
// channels are promoted to int before subtracting, so a negative difference does not wrap.
MATCHER_P3(IsRgb, r, g, b, "") {
    return std::abs(arg.r - r) <= 2 && std::abs(arg.g - g) <= 2 && std::abs(arg.b - b) <= 2;
}

TEST_F(OffscreenRenderTest, SpriteCoversItsRectangleAroundTheAnchor) {
    spriteAt("red.png", 200, 100);
    const Image frame = drawFrame();
    EXPECT_THAT(at(frame, 200, 100), IsRgb(255, 0, 0));
    // The 100 x 50 picture centred on (200, 100) spans x 150 to 250 and y 75 to 125. The samples
    // lie about a point inside two opposite corners, then two points beyond the right and top
    // edges.
    EXPECT_THAT(at(frame, 151, 76), IsRgb(255, 0, 0));
    EXPECT_THAT(at(frame, 249, 124), IsRgb(255, 0, 0));
    EXPECT_THAT(at(frame, 252, 100), IsRgb(0, 0, 0));
    EXPECT_THAT(at(frame, 200, 127), IsRgb(0, 0, 0));
}

TEST_F(OffscreenRenderTest, OpacityCascadesOnlyWhenTheParentCascades) {
    Node* cascading = Node::create();
    cascading->setCascadeOpacityEnabled(true);
    cascading->setOpacity(128);
    Node* plain = Node::create();
    plain->setOpacity(128);
    m_scene->addChild(cascading);
    m_scene->addChild(plain);
    spriteAt("white.png", 100, 100, cascading)->setOpacity(255);
    spriteAt("white.png", 300, 100, plain);
    Sprite* half = spriteAt("white.png", 500, 100, cascading);
    half->setOpacity(128);
    const Image frame = drawFrame();
    // Over black, white at opacity 128 reads as 128. The second parent has the same opacity but
    // does not pass it on, so its child stays at 255. In the third case both values multiply: 128
    // * 128 / 255 is about 64.
    EXPECT_THAT(at(frame, 100, 100), IsRgb(128, 128, 128));
    EXPECT_THAT(at(frame, 300, 100), IsRgb(255, 255, 255));
    EXPECT_THAT(at(frame, 500, 100), IsRgb(64, 64, 64));
}

TEST_F(OffscreenRenderTest, RotationTurnsClockwiseAndColourModulates) {
    Sprite* bar = spriteAt("red.png", 640, 360);
    bar->setScale(2.0f, 0.2f);  // 200 x 10
    bar->setRotation(45.0f);
    // Colour multiplies the picture, so white leaves the bar red, while green on the white sprite
    // below gives pure green.
    bar->setColor({255, 255, 255});
    Sprite* tinted = spriteAt("white.png", 100, 600);
    tinted->setColor({0, 255, 0});
    const Image frame = drawFrame();
    // Clockwise in a y-up world: the right end goes down-right.
    EXPECT_THAT(at(frame, 640 + 50, 360 - 50), IsRgb(255, 0, 0));
    // Both ends are sampled 70.7 points from the centre, within the bar's half length of 100. The
    // two black samples after this one rule out a turn the other way and a bar that was not turned
    // at all.
    EXPECT_THAT(at(frame, 640 - 50, 360 + 50), IsRgb(255, 0, 0));
    EXPECT_THAT(at(frame, 640 + 50, 360 + 50), IsRgb(0, 0, 0));
    EXPECT_THAT(at(frame, 640 + 90, 360), IsRgb(0, 0, 0));
    EXPECT_THAT(at(frame, 100, 600), IsRgb(0, 255, 0));
}

TEST_F(OffscreenRenderTest, ClippingShowsChildrenOnlyInsideTheStencilOrOutsideWhenInverted) {
    for (bool inverted : {false, true}) {
        m_scene->removeAllChildren();
        DrawNode* stencil = DrawNode::create();
        // The stencil covers x 500 to 600 and y 300 to 400 once the clip node is placed. Its
        // magenta must not appear in any sample, because it marks an area and is not drawn.
        stencil->drawSolidRect({0, 0}, {100, 100}, Color4F::MAGENTA);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        clip->setPosition(500, 300);
        m_scene->addChild(clip);
        Sprite* cover = Sprite::create("white.png");
        // Scaled to 300 x 300 around (550, 350), the cover reaches well past the stencil on all
        // sides, so there is content to show both inside and outside it.
        cover->setScale(3.0f);
        cover->setPosition(50, 50);
        clip->addChild(cover);
        const Image frame = drawFrame();
        // Inverting swaps which side of the stencil shows the white cover and which stays black.
        const int in = inverted ? 0 : 255, out = inverted ? 255 : 0;
        EXPECT_THAT(at(frame, 550, 350), IsRgb(in, in, in)) << inverted;
        EXPECT_THAT(at(frame, 505, 305), IsRgb(in, in, in)) << inverted;
        EXPECT_THAT(at(frame, 450, 350), IsRgb(out, out, out)) << inverted;
        EXPECT_THAT(at(frame, 550, 430), IsRgb(out, out, out)) << inverted;
        EXPECT_THAT(at(frame, 900, 100), IsRgb(0, 0, 0)) << inverted;  // beyond the cover: nothing
    }
}

TEST_F(OffscreenRenderTest, ClippingAlphaThresholdDecidesWhichStencilPixelsCount) {
    // A stencil with a faint left half (alpha 40) and a solid right half.
    std::vector<uint8_t> pixels(100 * 100 * 4, 255);
    // Each pixel has four bytes with alpha last, so (y * 100 + x) * 4 + 3 is the alpha of pixel
    // (x, y).
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) pixels[(y * 100 + x) * 4 + 3] = 40;
    writePicture("stencil.png", Image(100, 100, std::move(pixels), true));
    for (float threshold : {1.0f, 0.5f}) {
        m_scene->removeAllChildren();
        ClippingNode* clip = ClippingNode::create(Sprite::create("stencil.png"));
        clip->setAlphaThreshold(threshold);
        clip->setPosition(300, 300);
        m_scene->addChild(clip);
        Sprite* cover = Sprite::create("white.png");
        cover->setScale(2.0f);
        clip->addChild(cover);
        const Image frame = drawFrame();
        // Alpha 40 is about 0.16 of full. At threshold 0.5 the left half falls below it and hides
        // the cover, while at 1.0 it still counts. The solid right half counts in both rounds.
        const int faint = threshold >= 1.0f ? 255 : 0;
        // The stencil is centred on (300, 300) and spans x 250 to 350, so 275 lies in the faint
        // half and 325 in the solid one.
        EXPECT_THAT(at(frame, 275, 300), IsRgb(faint, faint, faint)) << threshold;
        EXPECT_THAT(at(frame, 325, 300), IsRgb(255, 255, 255)) << threshold;
    }
}

TEST_F(OffscreenRenderTest, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 30 x 30: a 10-pixel red frame around a green centre.
    std::vector<uint8_t> pixels(30 * 30 * 4, 255);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // The frame looks the same from all four sides, so the direction in which picture rows
            // run does not affect the result.
            const bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
            uint8_t* p = &pixels[(y * 30 + x) * 4];
            p[0] = centre ? 0 : 255;
            p[1] = centre ? 255 : 0;
            p[2] = 0;
        }
    writePicture("frame.png", Image(30, 30, std::move(pixels), false));
    // The rectangle marks the stretchable centre in picture pixels, which leaves borders of 10 on
    // each side.
    NineSliceSprite* panel = NineSliceSprite::create("frame.png", Rect(10, 10, 10, 10));
    ASSERT_NE(panel, nullptr);
    // Placed by its lower left corner at (100, 100), the panel spans x 100 to 400 and y 100 to
    // 220. Stretching the whole picture evenly would make the side borders 100 wide and the top
    // one 40 high, turning the green samples near the edges red.
    panel->setContentSize({300, 120});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    m_scene->addChild(panel);
    const Image frame = drawFrame();
    EXPECT_THAT(at(frame, 105, 105), IsRgb(255, 0, 0));  // corner
    EXPECT_THAT(at(frame, 250, 215), IsRgb(255, 0, 0));  // top edge keeps its 10 px
    EXPECT_THAT(at(frame, 250, 205), IsRgb(0, 255, 0));  // the centre starts just below
    EXPECT_THAT(at(frame, 111, 160), IsRgb(0, 255, 0));  // and right after the left edge
    EXPECT_THAT(at(frame, 395, 160), IsRgb(255, 0, 0));  // right edge
    EXPECT_THAT(at(frame, 402, 160), IsRgb(0, 0, 0));    // outside
}

TEST_F(OffscreenRenderTest, DrawNodeLinesHaveTheirWidthAndSolidCirclesTheirRadius) {
    DrawNode* shapes = DrawNode::create();
    shapes->setLineWidth(10.0f);
    shapes->drawLine({100, 100}, {300, 100}, Color4F::RED);
    shapes->drawLine({500, 100}, {500, 300}, Color4F::RED);
    shapes->drawSolidCircle({800, 400}, 50.0f, 0.0f, 64, Color4F::GREEN);
    m_scene->addChild(shapes);
    const Image frame = drawFrame();
    const struct {
        int x, y;
        int r, g;
    } cases[] = {
        {200, 100, 255, 0}, {200, 103, 255, 0}, {200, 97, 255, 0}, {200, 108, 0, 0}, {320, 100, 0, 0},
        {500, 200, 255, 0}, {503, 200, 255, 0}, {508, 200, 0, 0},  {500, 320, 0, 0}, {800, 400, 0, 255},
        {845, 400, 0, 255}, {800, 355, 0, 255}, {835, 435, 0, 0},  {856, 400, 0, 0},
    };
    for (const auto& c : cases) EXPECT_THAT(at(frame, c.x, c.y), IsRgb(c.r, c.g, 0)) << c.x << "," << c.y;
}

TEST_F(OffscreenRenderTest, RadialProgressAtAQuarterShowsTheTopRightQuadrant) {
    for (bool reverse : {false, true}) {
        m_scene->removeAllChildren();
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("white.png"));
        timer->setType(ProgressTimer::Type::RADIAL);
        timer->setMidpoint({0.5f, 0.5f});
        timer->setReverseDirection(reverse);
        timer->setPercentage(25.0f);
        timer->setPosition(640, 360);
        m_scene->addChild(timer);
        const Image frame = drawFrame();
        // The sweep starts at the top, so a quarter fills the upper right quadrant clockwise, or
        // the upper left one when reversed. The lower half stays empty either way.
        const int right = reverse ? 0 : 255, left = reverse ? 255 : 0;
        EXPECT_THAT(at(frame, 640 + 25, 360 + 25), IsRgb(right, right, right)) << reverse;
        EXPECT_THAT(at(frame, 640 - 25, 360 + 25), IsRgb(left, left, left)) << reverse;
        EXPECT_THAT(at(frame, 640 - 25, 360 - 25), IsRgb(0, 0, 0)) << reverse;
        EXPECT_THAT(at(frame, 640 + 25, 360 - 25), IsRgb(0, 0, 0)) << reverse;
    }
}

TEST_F(OffscreenRenderTest, LabelDrawsItsTextInColourWithAnOutlineAndFamilyNamesMapToTheShippedFont) {
    ASSERT_TRUE(std::filesystem::exists(kShippedRoboto));
    std::filesystem::create_directories(m_root + "/res/Font");
    std::filesystem::copy_file(kShippedRoboto, m_root + "/res/Font/Roboto-Regular.ttf");
    // The font was copied into place after the stage had started, so earlier lookups must be
    // forgotten for it to be found.
    FileUtils::getInstance()->purgeCachedEntries();

    Label* label = Label::createWithTTF("HI", "res/Font/Roboto-Regular.ttf", 80);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B::YELLOW);
    label->enableOutline(Color4B::RED, 4);
    label->setPosition(640, 360);
    m_scene->addChild(label);
    EXPECT_GT(label->getContentSize().width, 40.0f);
    EXPECT_GT(label->getContentSize().height, 60.0f);
    // A family name without its stand-in shipped falls back to the default font.
    Label* arial = Label::createWithSystemFont("HI", "Arial", 80);
    // Given the same outline, so that equal content sizes show that the same font file was used.
    // This label never joins the scene and adds no pixels to the count below.
    arial->enableOutline(Color4B::RED, 4);
    EXPECT_EQ(arial->getContentSize(), label->getContentSize());
    EXPECT_EQ(FontCache::resolveFontFile("Arial"), "res/Font/Roboto-Regular.ttf");
    // These files hold plain text and not font data. That is enough here, because resolving a name
    // returns a path and no label is made from these files.
    writeFile("res/Font/LiberationSans-Regular.ttf", "stand-in");
    writeFile("res/Font/Roboto-Bold.ttf", "bold");
    // The same family name now gives a different file, so the choice depends on what is present at
    // the time of the call.
    EXPECT_EQ(FontCache::resolveFontFile("Arial"), "res/Font/LiberationSans-Regular.ttf");
    EXPECT_EQ(FontCache::resolveFontFile("Roboto Bold"), "res/Font/Roboto-Bold.ttf");
    // A family with no matching file falls back to the regular default, even though a bold file
    // exists by now.
    EXPECT_EQ(FontCache::resolveFontFile("Verdana"), "res/Font/Roboto-Regular.ttf");
    // A name that is already a font path comes back unchanged, with its upper-case extension and
    // although no such file was written.
    EXPECT_EQ(FontCache::resolveFontFile("fonts/x.TTF"), "fonts/x.TTF");

    const Image frame = drawFrame();
    int yellow = 0, red = 0, outside = 0;
    const Rect box = label->getBoundingBox();
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Color4B c = at(frame, x, y);
            // Skips the black background and the darkest blended edge pixels, which would
            // otherwise be counted as outside the label.
            if (c.r < 40 && c.g < 40) continue;
            if (!box.containsPoint({static_cast<float>(x), static_cast<float>(y)})) ++outside;
            // Yellow is the text and red its outline. Pixels where the two blend may match neither
            // test, so the totals are checked against lower bounds and not exact numbers.
            if (c.r > 200 && c.g > 200 && c.b < 60) ++yellow;
            if (c.r > 200 && c.g < 60) ++red;
        }
    EXPECT_GT(yellow, 200);
    EXPECT_GT(red, 100);
    // The outline widens the glyphs by some points, and the bounding box has to include that as
    // well.
    EXPECT_EQ(outside, 0);
}

TEST_F(OffscreenRenderTest, TheGreyProgramDrawsItsNodeDesaturatedAndOthersNormally) {
    writeFile("shaders/shaderGray.vsh", "attribute vec4 a_position; void main() { gl_Position = a_position; }");
    writeFile("shaders/shaderGray.fsh", "void main() { gl_FragColor = vec4(0.3); }");
    writeFile("shaders/other.fsh", "void main() { gl_FragColor = vec4(1.0); }");
    ShaderProgram* grey = ShaderProgram::createWithFilenames("shaders/shaderGray.vsh", "shaders/shaderGray.fsh");
    ASSERT_NE(grey, nullptr);
    // Names are bound to locations before linking, as OpenGL requires for a binding to take
    // effect.
    grey->bindAttribLocation(ShaderProgram::ATTRIBUTE_NAME_POSITION, ShaderProgram::VERTEX_ATTRIB_POSITION);
    grey->bindAttribLocation(ShaderProgram::ATTRIBUTE_NAME_COLOR, ShaderProgram::VERTEX_ATTRIB_COLOR);
    grey->bindAttribLocation(ShaderProgram::ATTRIBUTE_NAME_TEX_COORD, ShaderProgram::VERTEX_ATTRIB_TEX_COORD);
    EXPECT_TRUE(grey->link());
    grey->updateUniforms();
    // The vertex source above declares only a_position, so this location comes from the bindings
    // and not from the source text.
    EXPECT_EQ(grey->getAttribLocation("a_texCoord"), 2);
    EXPECT_TRUE(grey->isGreyscale());
    spriteAt("red.png", 100, 100)->setShaderProgram(grey);
    // Shares its vertex file with the grey program and still must not count as greyscale, so the
    // vertex file alone does not decide.
    ShaderProgram* other = ShaderProgram::createWithFilenames("shaders/shaderGray.vsh", "shaders/other.fsh");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isGreyscale());
    spriteAt("red.png", 300, 100)->setShaderProgram(other);
    // One missing source file is enough to get no program.
    EXPECT_EQ(ShaderProgram::createWithFilenames("shaders/none.vsh", "shaders/other.fsh"), nullptr);
    const Image frame = drawFrame();
    const Color4B g = at(frame, 100, 100);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    // Equal channels alone would also fit the black background, so the sample must be visibly
    // brighter.
    EXPECT_GT(g.r, 40);
    // The fragment source of this program would paint white. The sprite still appears in its own
    // red, so a program that is not recognised as grey leaves the normal drawing in place.
    EXPECT_THAT(at(frame, 300, 100), IsRgb(255, 0, 0));
}

TEST_F(OffscreenRenderTest, ReplacingTheSceneFadesThroughBlack) {
    ColorLayer* white = ColorLayer::create(Color4B::WHITE);
    m_scene->addChild(white);
    EXPECT_THAT(at(drawFrame(), 640, 360), IsRgb(255, 255, 255));
    // The reference keeps the old scene alive beyond the transition, so that isRunning() can still
    // be asked at the end.
    RefPtr<Scene> previous(m_scene);  // looked at after the director lets it go
    Scene* next = Scene::create();
    next->addChild(ColorLayer::create(Color4B::BLUE));
    Director::getInstance()->replaceScene(TransitionFade::create(0.3f, next));
    drawFrame();  // the fade takes over
    // During the fade both scenes are running: the old one has not left yet and the new one has
    // already entered.
    EXPECT_EQ(m_scene->isRunning(), true);
    EXPECT_TRUE(next->isRunning());  // the new scene enters as the fade begins
    frames(8);                       // 0.15 s in: fully black
    const Color4B middle = at(drawFrame(), 640, 360);
    // The fade lasts 0.3 s and is darkest in the middle. The bound on the sum leaves room for a
    // frame slightly off that moment.
    EXPECT_LT(middle.r + middle.g + middle.b, 60);
    // Takes the fade past its end, after which the director runs the new scene itself and no
    // longer the transition.
    frames(12);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_FALSE(previous->isRunning());
    EXPECT_THAT(at(drawFrame(), 640, 360), IsRgb(0, 0, 255));
}

TEST_F(OffscreenRenderTest, FreeParticlesStayBehindAMovingEmitterAndGroupedOnesFollow) {
    for (auto type : {ParticleSystem::PositionType::FREE, ParticleSystem::PositionType::GROUPED}) {
        m_scene->removeAllChildren();
        ParticleSystem* spark = ParticleSystem::create("white.png");
        ASSERT_NE(spark, nullptr);
        spark->setPositionType(type);
        // With a single particle no second one can be emitted at the new position, so what is seen
        // there must be the first one. No speed, a constant size and a life of 100 s keep it in
        // place and visible.
        spark->setTotalParticles(1);
        spark->setEmissionRate(60.0f);
        spark->setSpeed(0.0f);
        spark->setSpeedVar(0.0f);
        spark->setLife(100.0f);
        spark->setStartSize(20.0f);
        spark->setStartSizeVar(0.0f);
        spark->setEndSize(20.0f);
        spark->setStartColor(Color4F::WHITE);
        spark->setEndColor(Color4F::WHITE);
        spark->setPosition(200, 200);
        m_scene->addChild(spark);
        // The particle has to be emitted in this frame, while the emitter is still at (200, 200).
        frames(1);
        spark->setPosition(600, 200);
        const Image frame = drawFrame();
        const bool free = type == ParticleSystem::PositionType::FREE;
        // A free particle stays where it was emitted, so x 200 is white and x 600 black. A grouped
        // one moves along with the emitter and gives the reverse.
        EXPECT_THAT(at(frame, 200, 200), IsRgb(free ? 255 : 0, free ? 255 : 0, free ? 255 : 0)) << free;
        EXPECT_THAT(at(frame, 600, 200), IsRgb(free ? 0 : 255, free ? 0 : 255, free ? 0 : 255)) << free;
    }
}

TEST_F(OffscreenRenderTest, ScreenshotIsAFullSizeOpaquePng) {
    spriteAt("red.png", 640, 360);
    drawFrame();
    const std::string path = m_root + "/shot.png";
    ASSERT_TRUE(m_renderer->saveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    // Stream buffer iterators read raw bytes without skipping whitespace, which PNG data needs.
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Image shot = Image::decode(bytes.data(), bytes.size());
    EXPECT_EQ(shot.getWidth(), 1280);
    EXPECT_EQ(shot.getHeight(), 720);
    EXPECT_EQ(shot.pixelAt(640, 360)[0], 255);
    // Nothing was drawn at this corner, so the background itself has to be saved as opaque.
    EXPECT_EQ(shot.pixelAt(10, 10)[3], 255);
}

}  // namespace
