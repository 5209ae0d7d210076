#include "Game/GUI/GUISetting.h"

#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/LanguageSwitch.h"
#include "Game/GUI/TileSet.h"
#include "Resources/GameSound.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kLanguageLabelSize = 30;
constexpr float kTilesPreviewScale = 0.7f;
const engine::Color4B kInkOutline(91, 52, 22, 255);

void setShown(engine::Button* button, bool shown) {
    if (button) button->setVisible(shown);
}
}  // namespace

GUISetting* GUISetting::create(int layerId, const std::string& screenFile) {
    auto* layer = new GUISetting();
    return engine::autoreleaseIfInitialised(layer, layer->init(layerId, screenFile));
}

void GUISetting::initGUI() {
    imgBG = getControl("imgBG");
    musicOnButton = getButton(kMusicOnTag);
    musicOffButton = getButton(kMusicOffTag);
    soundOnButton = getButton(kSoundOnTag);
    soundOffButton = getButton(kSoundOffTag);
    languageButton = getButton(kLanguageTag);
    tilesButton = getButton(kTilesTag);
    makeLanguageLabel();
    makeTilesPreview();
    reloadButton();
}

void GUISetting::makeLanguageLabel() {
    if (!languageButton) return;
    languageLabel = engine::Label::createWithTTF("", "res/Font/Roboto-Bold.ttf", kLanguageLabelSize);
    if (!languageLabel) return;
    languageLabel->setTextColor(engine::Color4B::WHITE);
    languageLabel->enableOutline(kInkOutline, 3);
    const engine::Size size = languageButton->getContentSize();
    languageLabel->setPosition(size.width / 2, size.height / 2 + 2);
    languageButton->addChild(languageLabel);
}

void GUISetting::makeTilesPreview() {
    if (!tilesButton) return;
    tilesPreview = engine::Sprite::create(TileSet::pictureFile(1));
    if (!tilesPreview) return;
    const engine::Size size = tilesButton->getContentSize();
    tilesPreview->setScale(kTilesPreviewScale);
    tilesPreview->setPosition(size.width / 2, size.height / 2);
    tilesButton->addChild(tilesPreview);
}

void GUISetting::showTilesPreview() {
    if (tilesPreview) tilesPreview->setTexture(TileSet::pictureFile(1));
}

void GUISetting::localization() {
    if (languageLabel) languageLabel->setString(ScreenText::get("LANGUAGE_SHORT", "EN"));
}

void GUISetting::reloadButton() {
    if (!g_userInfo) return;
    setShown(musicOnButton, g_userInfo->enableMusic != 0);
    setShown(musicOffButton, g_userInfo->enableMusic == 0);
    setShown(soundOnButton, g_userInfo->enableSound != 0);
    setShown(soundOffButton, g_userInfo->enableSound == 0);
}

void GUISetting::onButtonRelease(engine::Ref*, int tag) {
    if (!g_userInfo) return;
    switch (tag) {
        case kMusicOnTag:
        case kMusicOffTag:
            g_userInfo->enableMusic = g_userInfo->enableMusic == 0 ? 1 : 0;
            g_userInfo->saveUserData();
            if (g_gameSound) {
                if (g_userInfo->enableMusic)
                    g_gameSound->playMusic();
                else
                    g_gameSound->stopMusic();
            }
            break;
        case kSoundOnTag:
        case kSoundOffTag:
            g_userInfo->enableSound = g_userInfo->enableSound == 0 ? 1 : 0;
            g_userInfo->saveUserData();
            break;
        case kLanguageTag: LanguageSwitch::toggle(); break;
        case kTilesTag:
            TileSet::choose((TileSet::current() + 1) % TileSet::kCount);
            showTilesPreview();
            MessagePost::afterSeconds<GUI_TILE_SET_CHANGED>(0.0f);
            break;
        default: return;
    }
    reloadButton();
    MessagePost::afterSeconds<GUI_HIDE_SETTING>(0.0f);
}
