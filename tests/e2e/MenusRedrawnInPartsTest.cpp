#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GameMenu.h"
#include "GameScreenFixture.h"
#include "engine/base/Director.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/window/SdlWindow.h"

namespace {

// The start menu and the panels over it in a window drawn by SDL's software renderer, whose
// frames are drawn again only where something shows a change: the mode cards keep rocking under
// the panels. Once the animations are held still, what the window shows must be what drawing
// the whole frame gives, at every size. With QUORVEL_SCREENSHOT_DIR set, the pictures are also
// written there to be looked at.
class MenusRedrawnInPartsTest : public GameScreenFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        GameScreenFixture::SetUp();
        engine::Result<std::unique_ptr<engine::SdlWindow>> opened = engine::SdlWindow::open("Quorvel", {1280, 720});
        if (!opened) GTEST_SKIP() << "no SDL video driver: " << opened.error();
        window = std::move(opened).value();
        engine::Director::getInstance()->setRenderer(window->getRenderer());
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        window.reset();
        GameScreenFixture::TearDown();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    void framesShown(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            window->present();
        }
    }
    // Holds the animations still until what was left as drawn has caught up, then compares
    // the window with the same frame drawn whole.
    void expectSameAsWhole(const std::string& name) {
        SCOPED_TRACE(name);
        for (int i = 0; i < 5; ++i) {
            engine::Director::getInstance()->render();
            window->present();
        }
        const engine::Image parts = window->getRenderer()->readOutput();
        window->getRenderer()->invalidate();
        engine::Director::getInstance()->render();
        window->present();
        const engine::Image whole = window->getRenderer()->readOutput();
        ASSERT_FALSE(whole.isEmpty());
        ASSERT_EQ(parts.getWidth(), whole.getWidth());
        ASSERT_EQ(parts.getHeight(), whole.getHeight());
        size_t differing = 0;
        for (size_t i = 0; i < whole.getPixels().size(); ++i)
            differing += parts.getPixels()[i] != whole.getPixels()[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        if (const char* dir = std::getenv("QUORVEL_SCREENSHOT_DIR")) {
            EXPECT_TRUE(engine::PngWriter::write(whole, std::string(dir) + "/parts_" + name + ".png"));
        }
    }

    // The frame drawn whole, in bands where the window is large enough or at once.
    engine::Image drawnWhole(bool banded) {
        const std::shared_ptr<engine::SdlRenderer> renderer = window->getRenderer();
        renderer->setDrawnInBands(banded);
        renderer->invalidate();
        engine::Director::getInstance()->render();
        window->present();
        m_deviceDraws[banded] = renderer->getDeviceDraws();
        renderer->setDrawnInBands(true);
        return renderer->readOutput();
    }
    // Holds the animations still, then draws the frame whole in bands and at once: both must
    // show the same.
    void expectBandsSameAsOnce(const std::string& name) {
        SCOPED_TRACE(name);
        for (int i = 0; i < 5; ++i) {
            engine::Director::getInstance()->render();
            window->present();
        }
        // Whole frames drawn once more first: the first ones after a still frame may still make
        // resampled and composed copies.
        for (int i = 0; i < 3; ++i) drawnWhole(false);
        const engine::Image inBands = drawnWhole(true), once = drawnWhole(false);
        ASSERT_FALSE(once.isEmpty());
        ASSERT_EQ(inBands.getPixels().size(), once.getPixels().size());
        size_t differing = 0;
        for (size_t i = 0; i < once.getPixels().size(); ++i)
            differing += inBands.getPixels()[i] != once.getPixels()[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(m_deviceDraws[true], m_deviceDraws[false]) << "drawn in bands";
        if (const char* dir = std::getenv("QUORVEL_SCREENSHOT_DIR")) {
            EXPECT_TRUE(engine::PngWriter::write(inBands, std::string(dir) + "/bands_" + name + ".png"));
        }
    }

    // Shows the menu, the statistics over it and the top over it, each checked by `check` with
    // its name and `size`.
    void eachMenuScreen(const std::string& size, const std::function<void(const std::string&)>& check) {
        framesShown(150);
        check("menu_" + size);
        tapWidget(game()->getMenu()->getStatisticsButton());
        framesShown(150);
        check("statistics_" + size);
        backKey();
        framesShown(60);
        tapWidget(game()->getTopButton());
        framesShown(150);
        check("top_" + size);
        backKey();
        framesShown(60);
    }

    std::unique_ptr<engine::SdlWindow> window;
    size_t m_deviceDraws[2] = {0, 0};
};

TEST_F(MenusRedrawnInPartsTest, TheMenuAndItsPanelsShowWhatWholeFramesShowAtEverySize) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{1000, 720}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SDL_SetWindowSize(window->getNativeWindow(), width, height);
        eachMenuScreen(size, [this](const std::string& name) { expectSameAsWhole(name); });
    }
}

// Large windows draw whole frames band by band: the menu, its panels and the game's board show
// the same as when drawn at once, also where the scale is not whole or bars lie beside the picture.
TEST_F(MenusRedrawnInPartsTest, LargeWindowsDrawnInBandsShowWhatFramesDrawnAtOnceShow) {
    const std::pair<int, int> sizes[] = {{2560, 1440}, {2000, 1125}, {2100, 1300}};
    const auto resized = [&](const std::pair<int, int>& size) {
        SDL_SetWindowSize(window->getNativeWindow(), size.first, size.second);
        return std::to_string(size.first) + "x" + std::to_string(size.second);
    };
    for (const auto& size : sizes)
        eachMenuScreen(resized(size), [this](const std::string& name) { expectBandsSameAsOnce(name); });
    startMode(0);
    for (const auto& size : sizes) {
        const std::string name = resized(size);
        framesShown(150);
        expectBandsSameAsOnce("game_" + name);
    }
}

}  // namespace
