#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/window/SdlWindow.h"

namespace {

using namespace engine;

constexpr int kWidth = 320, kHeight = 180;

// A window drawn by SDL's software renderer, whose output keeps its pixels: frames that change
// a little are drawn again only where they changed. Whatever the window's size, the output
// must then hold exactly what drawing the whole frame gives.
class PartialRedrawTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        Result<std::unique_ptr<SdlWindow>> window = SdlWindow::open("Quorvel", {kWidth, kHeight});
        if (!window) GTEST_SKIP() << "no SDL video driver: " << window.error();
        m_window = std::move(window).value();
        Director::getInstance()->setFrameSize(kWidth, kHeight);
        Director::getInstance()->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FixedHeight);
        Director::getInstance()->setRenderer(m_window->getRenderer());
    }
    void TearDown() override {
        Director::destroyInstance();
        m_window.reset();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        StageFixture::TearDown();
    }
    // A picture with soft edges and a pattern, so any misplaced or resampled pixel shows.
    Sprite* patterned(int width, int height) {
        Image image = solidImage(width, height, Color4B::WHITE);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = image.getPixels().data() + (static_cast<size_t>(y) * width + x) * 4;
                p[0] = static_cast<uint8_t>(x * 255 / width);
                p[1] = static_cast<uint8_t>(y * 255 / height);
                p[2] = static_cast<uint8_t>((x ^ y) * 16);
                p[3] = static_cast<uint8_t>(x == 0 || y == 0 || x == width - 1 || y == height - 1 ? 96 : 255);
            }
        return Sprite::createWithTexture(Texture2D::createWithImage(std::move(image)));
    }
    // Draws the frame as it is now, then again whole; both outputs must be the same.
    void expectSameAsWhole(const char* step) {
        frames(1);
        m_window->present();
        const Image partial = m_window->getRenderer()->readOutput();
        m_window->getRenderer()->invalidate();
        frames(1);
        m_window->present();
        const Image whole = m_window->getRenderer()->readOutput();
        ASSERT_FALSE(whole.isEmpty());
        ASSERT_EQ(partial.getWidth(), whole.getWidth());
        size_t differing = 0;
        for (size_t i = 0; i < whole.getPixels().size(); ++i)
            differing += partial.getPixels()[i] != whole.getPixels()[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << step;
    }

    std::unique_ptr<SdlWindow> m_window;
};

TEST_F(PartialRedrawTest, FramesRedrawnWhereTheyChangedMatchWholeOnesAtEverySize) {
    Scene* scene = runNewScene();
    scene->addChild(ColorLayer::create(Color4B(20, 60, 40, 255)));
    for (int i = 0; i < 12; ++i) {
        Sprite* tile = patterned(24, 26);
        tile->setPosition(30.0f + static_cast<float>(i % 6) * 26, 40.0f + static_cast<float>(i / 6) * 28);
        scene->addChild(tile);
    }
    scene->addChild(ColorLayer::create(Color4B(0, 0, 0, 150)));  // a fog over the board
    Sprite* panel = patterned(120, 90);
    panel->setPosition(230, 90);
    scene->addChild(panel);
    Sprite* shine = patterned(20, 20);
    scene->addChild(shine);
    Sprite* spark = patterned(6, 6);
    scene->addChild(spark);

    for (const auto& [width, height] : {std::pair{320, 180}, std::pair{500, 300}, std::pair{333, 250}}) {
        SDL_SetWindowSize(m_window->getNativeWindow(), width, height);
        frames(3);
        m_window->present();
        for (int step = 0; step < 40; ++step) {
            // A shine sweeping over the panel and a spark over the fog; now and then one grows.
            shine->setPosition(190.0f + static_cast<float>(step % 20) * 4, 80.0f + static_cast<float>(step % 3));
            spark->setPosition(40.0f + static_cast<float>(step) * 3.5f, 120.0f);
            if (step % 10 == 5) shine->setScale(1.0f + static_cast<float>(step) / 40);
            frames(1);
            m_window->present();
            if (step % 7 == 6) expectSameAsWhole("a moving shine");
        }
        // At rest, the last scaled picture is drawn from its resampled copy, also where only it changed.
        frames(2);
        m_window->present();
        expectSameAsWhole("at rest");
    }
}

TEST_F(PartialRedrawTest, OnlyTheChangedPartOfTheOutputIsRedrawnAndPresented) {
    Scene* scene = runNewScene();
    scene->addChild(ColorLayer::create(Color4B(20, 60, 40, 255)));
    Sprite* spark = patterned(6, 6);
    spark->setPosition(100, 100);
    scene->addChild(spark);
    frames(3);
    m_window->present();
    spark->setPosition(104, 100);
    frames(1);
    ASSERT_TRUE(m_window->present());
    const auto& regions = m_window->getRenderer()->redrawnRegions();
    ASSERT_EQ(regions.size(), 1u);
    // Where the spark was and is, a little more, in window pixels (y down).
    EXPECT_LE(regions[0].w, 20);
    EXPECT_LE(regions[0].h, 16);
    EXPECT_GE(regions[0].x, 90);
    EXPECT_LE(regions[0].x + regions[0].w, 115);
    EXPECT_GE(regions[0].y, kHeight - 100 - 10);
    // A resized output is drawn whole.
    SDL_SetWindowSize(m_window->getNativeWindow(), 400, 300);
    frames(1);
    ASSERT_TRUE(m_window->present());
    EXPECT_TRUE(m_window->getRenderer()->redrawnRegions().empty());
}

}  // namespace
