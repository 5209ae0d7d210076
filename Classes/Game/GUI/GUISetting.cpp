/*
 * Fills the settings panel and turns a button press or a key into a change of the player's
 * settings. initGUI() looks up the buttons, hangs a label or picture on two of them and lays out
 * the rows; the key menu is built from those rows, so it comes after them. Clicks and keys meet in
 * onButtonRelease(). A music or sound change is saved, shown by reloadButton() and followed by a
 * message to hide the panel, while a language or tile change returns early.
 */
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
// Each row is its button over its label: the buttons shrink and rise to make room.
constexpr float kRowButtonScale = 0.72f;
constexpr float kRowButtonRise = 11.0f;
constexpr float kRowLabelDrop = 30.0f;
constexpr float kRowLabelSize = 18;
constexpr float kRowLabelMargin = 4.0f;
const engine::Color4B kRowLabelInk(91, 52, 22, 255);

// The scale goes back to 1 first, so a short text that follows a long one returns to full size. A
// text 140 wide in a room of 112 gets the scale 112 / 140 = 0.8.
void fitWidth(engine::Label* label, float width) {
    label->setScale(1.0f);
    const float textWidth = label->getContentSize().width;
    if (textWidth > width) label->setScale(width / textWidth);
}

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
    makeRows();
    enableKeys();
    reloadButton();
}

// The button pointers are copied as they are at the call, so this must run after initGUI() has
// looked the buttons up. Music and sound have two buttons in one place; the row goes by the tag of
// the first.
std::vector<GUISetting::Row> GUISetting::rows() const {
    return {{kMusicOnTag, musicOnButton, musicOffButton, "SETTING_MUSIC", "Music"},
            {kSoundOnTag, soundOnButton, soundOffButton, "SETTING_SOUND", "Sound"},
            {kLanguageTag, languageButton, nullptr, "SETTING_LANGUAGE", "Language"},
            {kTilesTag, tilesButton, nullptr, "SETTING_PICTURES", "Pictures"}};
}

// A row without its first button is left out and gets neither label nor key entry. The labels are
// made empty; localization() writes their text.
void GUISetting::makeRows() {
    if (!imgBG) return;
    for (const Row& row : rows()) {
        if (!row.button) continue;
        for (engine::Button* button : {row.button, row.otherButton}) {
            if (!button) continue;
            button->setScale(kRowButtonScale);
            button->setPositionY(button->getPositionY() + kRowButtonRise);
        }
        engine::Label* label = engine::Label::createWithTTF("", "res/Font/Roboto-Bold.ttf", kRowLabelSize);
        if (!label) continue;
        label->setTextColor(kRowLabelInk);
        // The rise is taken off again, so the label hangs 30 below where the button first stood: a
        // button at 200 moves up to 211 and its label goes to 211 - 11 - 30 = 170.
        label->setPosition(row.button->getPositionX(), row.button->getPositionY() - kRowButtonRise - kRowLabelDrop);
        imgBG->addChild(label);
        // Both lists grow together, after the label is known to exist, so one index fits both in
        // localization().
        rowLabels.push_back(label);
        labelledRows.push_back(row);
    }
}

void GUISetting::enableKeys() {
    listenToKeys([this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKey(key, event); });
    std::vector<KeyboardMenu::Entry> entries;
    for (const Row& row : labelledRows) entries.push_back({row.tag, nullptr});
    // A key press carries the row's first tag, even when its second button is showing. That works
    // because onButtonRelease() treats both tags of a switch alike and ignores the sender.
    keys.setEntries(entries, [this](int tag) { onButtonRelease(nullptr, tag); });
}

// Focus and ring are cleared in both directions, so each opening starts afresh on the first
// labelled row and closing leaves no ring behind.
void GUISetting::takeKeys(bool take) {
    keysTaken = take;
    keys.clearFocus();
    focusRing.hide();
    if (!take || labelledRows.empty()) return;
    keys.focusOn(labelledRows.front().tag);
    showFocus();
}

void GUISetting::onKey(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    using Key = engine::EventKeyboard::KeyCode;
    // The order counts: the menu sees a key only while the panel holds the keys, and the back key
    // is passed on untouched. A key that handle() turns down is not stopped either.
    if (!keysTaken || key == Key::KEY_BACK || !keys.handle(key)) return;
    // The press may just have swapped a switch's on and off buttons, so the ring is placed again
    // after it.
    showFocus();
    // The screen behind the panel must not take the same key.
    if (event) event->stopPropagation();
}

void GUISetting::showFocus() {
    for (const Row& row : labelledRows) {
        if (row.tag != keys.focusedTag()) continue;
        const bool firstShown = row.button && row.button->isVisible();
        // With music off the first button is hidden, so the ring goes round the off button. A row
        // with one button gets the ring round that one.
        focusRing.showAround(firstShown || !row.otherButton ? row.button : row.otherButton);
    }
}

// The label is a child of the button, placed in the button's own coordinates, so it shrinks and
// rises with it in makeRows().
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
    // The button's own scale applies on top of this: 0.7 * 0.72 shows the picture at about half
    // its size.
    tilesPreview->setScale(kTilesPreviewScale);
    tilesPreview->setPosition(size.width / 2, size.height / 2);
    tilesButton->addChild(tilesPreview);
}

void GUISetting::showTilesPreview() {
    if (tilesPreview) tilesPreview->setTexture(TileSet::pictureFile(1));
}

void GUISetting::localization() {
    if (languageLabel) languageLabel->setString(ScreenText::get("LANGUAGE_SHORT", "EN"));
    // Zero means there is no panel to measure, and the labels are then not fitted. A panel 120
    // wide leaves 120 - 2 * 4 = 112 for the text.
    const float width = imgBG ? imgBG->getContentSize().width - 2 * kRowLabelMargin : 0;
    for (size_t i = 0; i < rowLabels.size(); ++i) {
        rowLabels[i]->setString(ScreenText::get(labelledRows[i].textKey, labelledRows[i].fallback));
        if (width > 0) fitWidth(rowLabels[i], width);
    }
}

// Without user data the buttons stay as they are. Any value but 0 counts as on.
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
            // The saved value is flipped, whichever of the two tags came in: 0 becomes 1, anything
            // else 0.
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
        case kLanguageTag:
            // The panel stays down, in the new language, for the next change.
            LanguageSwitch::toggle();
            return;
        case kTilesTag:
            // As with the language, the panel stays down while the board redraws underneath.
            TileSet::choose((TileSet::current() + 1) % TileSet::kCount);
            // The new set must be chosen before this, as the picture's file is asked for again
            // here.
            showTilesPreview();
            MessagePost::afterSeconds<GUI_TILE_SET_CHANGED>(0.0f);
            return;
        default: return;
    }
    // Only the music and sound cases get this far; the others have returned.
    reloadButton();
    MessagePost::afterSeconds<GUI_HIDE_SETTING>(0.0f);
}
