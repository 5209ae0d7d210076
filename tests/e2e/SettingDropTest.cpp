#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/GameClient.h"
#include "Engine/MessageIds.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUISetting.h"
#include "Game/GUI/LanguageSwitch.h"
#include "Game/GUI/GUITop.h"
#include "Game/GUI/SettingDrop.h"
#include "GameScreenFixture.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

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

std::vector<std::string> rowTexts(const GUISetting& setting) {
    std::vector<std::string> texts;
    for (const engine::Label* label : setting.getRowLabels()) texts.push_back(label->getString());
    return texts;
}

// With the panel down the arrows ring its rows and Enter presses the ringed one; the menu
// behind takes none of them. The language changes with the panel left down, its labels in
// the new language; music, as before, closes it.
TEST_F(GameScreenFixture, SettingsPanelTakesTheArrowsAndEnterAndStaysDownForTheLanguage) {
    launch();
    g_userInfo->languageGame = LanguageSwitch::kEnglish;
    const SettingDrop& drop = game()->getSettingDrop();
    GUISetting* setting = drop.getSettingScreen();
    ASSERT_NE(setting, nullptr);
    LanguageSwitch::relocalize(setting);
    EXPECT_EQ(rowTexts(*setting), (std::vector<std::string>{"Music", "Sound", "Language", "Pictures"}));
    tapWidget(drop.getSettingButton());
    seconds(0.6f);
    EXPECT_EQ(setting->getFocusedTag(), GUISetting::kMusicOnTag);
    ASSERT_NE(setting->getFocusRing(), nullptr);
    EXPECT_TRUE(setting->getFocusRing()->isVisible());
    const struct {
        Key key;
        int focused;
    } path[] = {{Key::KEY_DOWN_ARROW, GUISetting::kSoundOnTag},
                {Key::KEY_DOWN_ARROW, GUISetting::kLanguageTag},
                {Key::KEY_DOWN_ARROW, GUISetting::kTilesTag},
                {Key::KEY_UP_ARROW, GUISetting::kLanguageTag}};
    for (const auto& step : path) {
        key(step.key);
        EXPECT_EQ(setting->getFocusedTag(), step.focused);
    }
    key(Key::KEY_ENTER);
    seconds(0.6f);
    EXPECT_EQ(g_userInfo->languageGame, LanguageSwitch::kVietnamese);
    EXPECT_TRUE(drop.isShown());
    EXPECT_EQ(rowTexts(*setting), (std::vector<std::string>{"Nhạc", "Âm thanh", "Ngôn ngữ", "Bộ hình"}));
    for (engine::Node* child : game()->getChildren())
        EXPECT_EQ(dynamic_cast<GUITop*>(child), nullptr) << "the menu behind took Enter";
    EXPECT_EQ(setting->getFocusedTag(), GUISetting::kLanguageTag);
    // Every label fits the panel.
    for (const engine::Label* label : setting->getRowLabels())
        EXPECT_LE(label->getBoundingBox().size.width, setting->getPanel()->getContentSize().width);
    key(Key::KEY_UP_ARROW);
    key(Key::KEY_UP_ARROW);
    const int music = g_userInfo->enableMusic;
    key(Key::KEY_ENTER);
    seconds(0.6f);
    EXPECT_NE(g_userInfo->enableMusic, music);
    EXPECT_FALSE(drop.isShown());
    EXPECT_FALSE(setting->getFocusRing()->isVisible());
    // Closed: the arrows are the menu's again.
    key(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(setting->getFocusedTag(), -1);
}

}  // namespace
