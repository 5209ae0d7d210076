/*
 * Plays the game in English and follows the banner that a new-board message brings, from the level
 * noted as pending, through the frame that puts it on screen, to its removal. The tests send
 * GUI_NEW_GAME straight to the game screen and compare the pending level with the banner nodes
 * found among its children. Both first wait out the time a banner stays up, so one left from
 * starting the mode cannot be mistaken for the new one.
 */
#include <gtest/gtest.h>

#include "Engine/GameClient.h"
#include "Engine/MessageIds.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIHowToPlay.h"
#include "Game/GUI/LevelBanner.h"
#include "Game/GUI/ShiftBanner.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"

namespace {

class LevelBannerTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        // The banner's words are compared in English, so the game is launched again in that
        // language after the base set-up.
        relaunchInLanguage(1);
    }
    ShiftBanner* banner() const { return dynamic_cast<ShiftBanner*>(game()->getChildByTag(ShiftBanner::kTag)); }
    // Counts the children by type, since a lookup by tag hands back one node and would hide a
    // second banner.
    int bannersShown() const {
        int count = 0;
        for (engine::Node* child : game()->getChildren())
            if (dynamic_cast<ShiftBanner*>(child)) ++count;
        return count;
    }
};

// A new board's banner comes with the next frame, centred in its room, and goes by itself; a
// second deal while it shows replaces it.
TEST_F(LevelBannerTest, NewBoardMessageShowsOneBannerInItsRoom) {
    startMode(1);
    seconds(ShiftBanner::kShownSeconds + 1.0f);
    ASSERT_EQ(banner(), nullptr);
    game()->updateByAction(GUI_NEW_GAME, nullptr);
    // Read before a frame runs: the level is still pending, and drops to 0 once the banner is up.
    EXPECT_EQ(game()->getLevelBanner().getPendingLevel(), 1);
    frames(1);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(game()->getLevelBanner().getPendingLevel(), 0);
    EXPECT_EQ(banner()->getText(), "Level 1 — pieces stay in place");
    const engine::Rect room = game()->getLevelBanner().room();
    EXPECT_EQ(banner()->getPosition(), engine::Vec2(room.getMidX(), room.getMidY()));
    EXPECT_LE(banner()->getBoundingBox().size.width, room.size.width);
    game()->updateByAction(GUI_NEW_GAME, nullptr);
    frames(1);
    EXPECT_EQ(bannersShown(), 1);
    seconds(ShiftBanner::kShownSeconds + 1.0f);
    EXPECT_EQ(bannersShown(), 0);
}

// While a page lies over the screen the banner waits, and comes once the page has gone.
TEST_F(LevelBannerTest, BannerWaitsForThePageOverTheScreen) {
    startMode(0);
    seconds(ShiftBanner::kShownSeconds + 1.0f);
    GUIHowToPlay* page = GUIHowToPlay::showOver(game(), nullptr);
    ASSERT_NE(page, nullptr);
    game()->updateByAction(GUI_NEW_GAME, nullptr);
    seconds(1.0f);
    // A game in play rules out a pause as the reason for the missing banner.
    ASSERT_EQ(g_logic->getGameState(), PLAYING);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(game()->getLevelBanner().getPendingLevel(), g_logic->getLevel());
    backKey();
    ASSERT_TRUE(runUntil([this] { return banner() != nullptr; }, 2.0f));
    EXPECT_FALSE(game()->isCovered());
    EXPECT_EQ(game()->getLevelBanner().getPendingLevel(), 0);
}

}  // namespace
