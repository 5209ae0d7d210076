/*
 * Plays through the game's screens and checks that each picture, drawn offscreen at 1280 by 720,
 * has enough colours to be a real screen. The fixture owns the renderer, and the director holds it
 * just while a snapshot is drawn. One test goes from the menu through settings, a board, a dialog,
 * a pause and a matched pair to an ad and a loss, and the other starts on a full board and wins.
 * Each step starts from the state the last one left, so the order of taps and waits matters.
 */
#include <cstdlib>
#include <set>
#include <string>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/Adverts/AdBreak.h"
#include "Engine/GUI/GUIDialog.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIResult.h"
#include "Game/Logic/GameLogic.h"
#include "GameScreenFixture.h"
#include "engine/base/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "plugins/ads/AdMob.h"

namespace {

// Draws every screen offscreen as a person would see it. With QUORVEL_SCREENSHOT_DIR set, the
// pictures are also written there to be looked at.
class ScreensRenderTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        renderer = engine::SdlRenderer::createOffscreen(1280, 720);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
        GameScreenFixture::TearDown();
    }
    // Draws the stage and checks the picture has content: many colours, not one fill.
    void snapshot(const std::string& name) {
        SCOPED_TRACE(name);
        // Only the pictures looked at are drawn, so the long waits stay quick.
        engine::Director::getInstance()->setRenderer(renderer);
        engine::Director::getInstance()->render();
        engine::Director::getInstance()->setRenderer(nullptr);
        const engine::Image image = renderer->readPixels();
        ASSERT_EQ(image.getWidth(), 1280);
        ASSERT_EQ(image.getHeight(), 720);
        std::set<uint32_t> colours;
        const auto& pixels = image.getPixels();
        // Reads one pixel in 97, about 9,500 of the 921,600. 97 does not divide the width, so the
        // samples shift by 19 columns from row to row instead of staying on a few. Stopping at i +
        // 3 keeps all three reads inside the buffer.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 97)
            colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
        // EXPECT, not ASSERT, so a picture that fails is still saved below.
        EXPECT_GT(colours.size(), 50u);
        if (const char* dir = std::getenv("QUORVEL_SCREENSHOT_DIR")) {
            EXPECT_TRUE(renderer->saveScreenshot(std::string(dir) + "/" + name + ".png"));
        }
    }
    // The first direct child of the game of this type, or null while there is none; deeper nodes
    // are not searched.
    template <typename Panel>
    Panel* panel() {
        for (engine::Node* child : game()->getChildren())
            if (auto* found = dynamic_cast<Panel*>(child)) return found;
        return nullptr;
    }

    std::shared_ptr<engine::SdlRenderer> renderer;
};

TEST_F(ScreensRenderTest, MenuBoardsPanelsAndDialog) {
    seconds(3);
    snapshot("menu");

    tapWidget(game()->getSettingButton());
    seconds(0.7f);
    snapshot("settings");
    // The same button closes the settings again, which leaves the menu clear for startMode().
    tapWidget(game()->getSettingButton());
    seconds(0.7f);

    startMode(1);
    waitForAdverts();
    snapshot("board_9x12");

    tapWidget(game()->getHintButton());
    seconds(0.4f);
    snapshot("dialog");
    auto* dialog = dynamic_cast<GUIDialog*>(topDialog());
    ASSERT_NE(dialog, nullptr);
    tapWidget(dialog->getCancelButton());
    seconds(0.5f);

    tapWidget(game()->getPauseButton());
    seconds(0.6f);
    snapshot("pause");
    backKey();
    seconds(0.6f);

    const auto [a, b] = matchablePair();
    tapCell(a);
    frames(4);
    tapCell(b);
    // A C++17 lambda cannot capture a structured binding by its name, so a is copied into cell.
    // The wait ends at message 1011 or once the first cell has no view, whichever comes first.
    ASSERT_TRUE(runUntil([this, cell = a] { return g_handlerMsg->getCurMsgId() == 1011 || !view(cell); }, 1.0f));
    frames(1);
    snapshot("match_path");

    // The full-screen ad comes before the result panel; the game waits under it.
    ASSERT_TRUE(runUntil([] { return AdBreak::isOn(); }, 130.0f));
    frames(2);
    snapshot("fullscreen_ad");
    waitForAdverts();
    ASSERT_TRUE(runUntil([this] { return panel<GUIResult>() != nullptr; }, 2.0f));
    seconds(2.5f);
    snapshot("result_loss");
}

TEST_F(ScreensRenderTest, FullBoardAndWin) {
    // Saved before startMode(), which starts the mode from it; isFullBoard() then confirms that
    // the stored values took effect.
    g_userInfo->saveData(1, 13, 4, 2, 0);
    startMode(1);
    ASSERT_TRUE(g_logic->isFullBoard());
    snapshot("board_13x20");

    // Two 1s and two 2s are two pairs, so two playPair() calls clear the board.
    replaceBoard(13, 20, {{1, 1, 2, 2}});
    playPair();
    playPair();
    ASSERT_TRUE(runUntil([this] { return panel<GUIResult>() != nullptr; }, 8.0f));
    waitForAdverts();
    seconds(2.5f);
    snapshot("result_win");
}

}  // namespace
