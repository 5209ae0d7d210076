#include <gtest/gtest.h>

#include "Engine/MessageIds.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/SettingDrop.h"
#include "GameScreenFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

// The gear drops the panel into its place; the screen's message sends it back up, once.
TEST_F(GameScreenFixture, SettingsPanelDropsAndTheMessageClosesIt) {
    launch();
    const SettingDrop& drop = game()->getSettingDrop();
    tapWidget(drop.getSettingButton());
    ASSERT_TRUE(drop.isShown());
    seconds(0.6f);
    EXPECT_EQ(drop.getSettingPanel()->getPosition(), drop.getSettingPlace()->getPosition());
    game()->updateByAction(GUI_HIDE_SETTING, nullptr);
    EXPECT_FALSE(drop.isShown());
    seconds(0.6f);
    EXPECT_GT(drop.getSettingPanel()->getPositionY(), drop.getSettingPlace()->getPositionY());
    // Closed already: nothing moves.
    game()->updateByAction(GUI_HIDE_SETTING, nullptr);
    EXPECT_EQ(drop.getSettingPanel()->getNumberOfRunningActions(), 0);
}

}  // namespace
