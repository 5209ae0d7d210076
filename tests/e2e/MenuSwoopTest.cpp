#include <gtest/gtest.h>

#include "Game/GUI/GUIGame.h"
#include "GameScreenFixture.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"

namespace {

class MenuSwoopTest : public GameScreenFixture {
protected:
    bool menuSettled() const {
        for (engine::Button* button : {game()->getClassicButton(), game()->getLevelButton(), game()->getTopButton()})
            if (button->getNumberOfRunningActions() > 0) return false;
        return true;
    }
};

// The menu comes in on entering the game screen, leaves when a mode starts, and comes in again:
// the side buttons fly between their places and just beyond the screen's edges, the level
// button grows from nothing, and the pause button works only while the menu is away.
TEST_F(MenuSwoopTest, TheMenuComesInGoesOutAndComesBack) {
    launch();
    ASSERT_TRUE(runUntil([this] { return menuSettled(); }));
    engine::Button* classic = game()->getClassicButton();
    engine::Button* top = game()->getTopButton();
    engine::Button* level = game()->getLevelButton();
    const float classicHome = classic->getPositionX();
    const float topHome = top->getPositionX();
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    EXPECT_EQ(level->getScale(), 1.0f);
    EXPECT_TRUE(level->isVisible());
    // Once in, the buttons' animations stand in for their pictures.
    EXPECT_EQ(classic->getOpacity(), 0);
    EXPECT_FALSE(game()->getPauseButton()->isEnabled());

    startMode(0);
    ASSERT_TRUE(runUntil([this] { return menuSettled(); }));
    EXPECT_NEAR(classic->getPositionX(), -classic->getContentSize().width, 1e-3f);
    EXPECT_NEAR(top->getPositionX(), visibleWidth + top->getContentSize().width, 1e-3f);
    EXPECT_FALSE(level->isVisible());
    EXPECT_EQ(level->getScale(), 0.0f);
    EXPECT_TRUE(game()->getPauseButton()->isEnabled());

    game()->efxShow();
    EXPECT_NEAR(classic->getPositionX(), -classic->getContentSize().width, 1e-3f);
    EXPECT_EQ(level->getScale(), 0.0f);
    EXPECT_TRUE(level->isVisible());
    frames(15);
    EXPECT_GT(classic->getPositionX(), -classic->getContentSize().width);
    EXPECT_LT(top->getPositionX(), visibleWidth + top->getContentSize().width);
    ASSERT_TRUE(runUntil([this] { return menuSettled(); }));
    EXPECT_NEAR(classic->getPositionX(), classicHome, 1e-3f);
    EXPECT_NEAR(top->getPositionX(), topHome, 1e-3f);
    EXPECT_EQ(level->getScale(), 1.0f);
    EXPECT_EQ(classic->getOpacity(), 0);
    EXPECT_FALSE(game()->getPauseButton()->isEnabled());
}

}  // namespace
