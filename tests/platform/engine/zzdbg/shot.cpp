/*
 * Draws one 1280 x 720 frame with a sample of the engine's node types and saves it as a picture to
 * look at; it holds no expectations of its own. The offscreen renderer is handed to the Director
 * before the scene is built, pictures and font are written before the nodes that use them, and the
 * frame is drawn before the screenshot is taken.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
using namespace engine;
class D : public quorvel::test::StageFixture {};
TEST_F(D, Shot) {
    auto r = SdlRenderer::createOffscreen(1280, 720);
    Director::getInstance()->setRenderer(r);
    Director::getInstance()->setClearColor({40, 40, 60, 255});
    Scene* s = runNewScene();
    writePicture("white.png", 100, 100, Color4B::WHITE);
    writePicture("red.png", 100, 50, Color4B::RED);
    std::filesystem::create_directories(m_root + "/res/Font");
    // copy_file() throws when the source font is missing, and it does not create folders, so the
    // directory is made first.
    std::filesystem::copy_file("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf", m_root + "/res/Font/Roboto-Regular.ttf");
    FileUtils::getInstance()->purgeCachedEntries();
    auto* a = Sprite::create("red.png"); a->setPosition(150, 600); s->addChild(a);
    auto* b = Sprite::create("red.png"); b->setPosition(350, 600); b->setRotation(30); b->setColor({0,255,0}); s->addChild(b);
    auto* c = Sprite::create("white.png"); c->setPosition(550, 600); c->setOpacity(100); s->addChild(c);
    DrawNode* st = DrawNode::create(); st->drawSolidCircle({50,50}, 50, 0, 100, Color4F::MAGENTA);
    auto* clip = ClippingNode::create(st); clip->setPosition(700, 550); s->addChild(clip);
    // The doubled picture is 200 x 100 around (50, 50) and covers the whole stencil circle of
    // radius 50, so the full circle shows in red.
    auto* cov = Sprite::create("red.png"); cov->setScale(2); cov->setPosition(50,50); clip->addChild(cov);
    DrawNode* st2 = DrawNode::create(); st2->drawSolidCircle({50,50}, 40, 0, 100, Color4F::MAGENTA);
    auto* clip2 = ClippingNode::create(st2); clip2->setInverted(true); clip2->setPosition(900, 550); s->addChild(clip2);
    // With the stencil inverted the circle becomes a hole: the 120 x 120 square shows only outside
    // the radius of 40.
    auto* cov2 = Sprite::create("white.png"); cov2->setScale(1.2f); cov2->setPosition(50,50); clip2->addChild(cov2);
    // The inner rectangle leaves a border of 10 on each side of the 100 x 50 picture, which makes
    // the nine slices for the 300 x 100 size.
    auto* ns = NineSliceSprite::create("red.png", Rect(10,10,80,30)); ns->setContentSize({300, 100}); ns->setPosition(200, 350); s->addChild(ns);
    auto* pt = ProgressTimer::create(Sprite::create("white.png")); pt->setPercentage(25); pt->setPosition(500, 350); s->addChild(pt);
    auto* pt2 = ProgressTimer::create(Sprite::create("white.png")); pt2->setPercentage(60); pt2->setReverseDirection(true); pt2->setPosition(650, 350); s->addChild(pt2);
    auto* bar = ProgressTimer::create(Sprite::create("red.png")); bar->setType(ProgressTimer::Type::BAR); bar->setMidpoint({0,0}); bar->setBarChangeRate({1,0}); bar->setPercentage(40); bar->setPosition(800, 350); s->addChild(bar);
    auto* l = Label::createWithSystemFont("Level: 1,234 Quorvel", "Arial", 40); l->setTextColor(Color4B::YELLOW); l->enableOutline(Color4B::RED, 2); l->setPosition(640, 150); s->addChild(l);
    DrawNode* dn = DrawNode::create(4); dn->drawLine({100,50},{1100,80}, Color4F::RED); s->addChild(dn);
    frames(1);
    r->saveScreenshot("/tmp/render_demo.png");
}
