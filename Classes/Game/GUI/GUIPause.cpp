/*
 * Runs the pause panel and turns the player's choices into messages instead of changing the game
 * itself. Buttons and keys meet in onButtonRelease(), except the back key, which has its own
 * handler. A choice either posts its action and hides the panel, or opens a web page and leaves
 * the panel up. hideGUI() sets closing, and the input handlers check it, so a panel is left once.
 * The pulses gathered in initGUI() play until showFocus() swaps them for a ring.
 */
#include "Game/GUI/GUIPause.h"

#include <algorithm>

#include "Animation/SpineAnimation.h"
#include "Common/Toast.h"
#include "BaseMessage/HandlerMessage.h"
#include "BuildSettings.h"
#include "Engine/Adverts/AdMobHandler.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Game/GUI/GUIHowToPlay.h"
#include "Game/Logic/GameLogic.h"
#include "Platforms/PlatformUtils.h"
#include "Utils/Log.h"
#include "engine/base/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kFogOpacity = 150;
constexpr float kKeysHelpSize = 18;
constexpr float kToastSeconds = 2.5f;
constexpr float kFocusRingWidth = 4.0f;
constexpr float kFocusRingMargin = 5.0f;
constexpr unsigned kFocusRingSegments = 48;
// Below the keys' help, clear of the panel's buttons.
constexpr float kToastY = 40;
const engine::Color4F kFocusRingColor(1.0f, 0.84f, 0.2f, 1.0f);

void setText(engine::Text* label, const std::string& text) {
    if (label) label->setString(text);
}

// Returns null when the animation can't be created. Otherwise the caller still has to give it a
// position and a parent.
SpineAnimation* loopingAnimation(const std::string& json, const std::string& atlas, const std::string& name,
                                 float startDelay, float completeDelay) {
    SpineAnimation* animation = SpineAnimation::createWithJsonFile(json, atlas, 1.0f);
    if (!animation) return nullptr;
    animation->setSkin("default");
    animation->addAnimation(0, name, true, startDelay, completeDelay);
    return animation;
}
}  // namespace

GUIPause* GUIPause::create(int layerId, const std::string& screenFile) {
    auto* layer = new GUIPause();
    return engine::autoreleaseIfInitialised(layer, layer->init(layerId, screenFile));
}

void GUIPause::initGUI() {
    resumeButton = getButton(kResumeTag);
    if (resumeButton) {
        if (SpineAnimation* animation = loopingAnimation("armature/Choitiep/skeleton.json",
                                                         "armature/Choitiep/skeleton.atlas", "choitiep", 2, 3)) {
            const float width = resumeButton->getContentSize().width;
            // Centres the animation across the button: widths of 200 and 100 give x = 50.
            animation->setPosition((width - animation->getContentSize().width) * 0.5f, 20);
            resumeButton->addChild(animation);
        }
    }
    // Covers tags 2 to 5 with start delays of 0, 1, 2 and 3, so the pulses set in one after
    // another and not all together.
    for (int tag = kNoticeTag; tag <= kRateTag; ++tag) {
        engine::Button* button = getButton(tag);
        if (!button) continue;
        if (SpineAnimation* animation =
                loopingAnimation("armature/button/skeleton.json", "armature/button/skeleton.atlas", "button",
                                 static_cast<float>(tag - kNoticeTag), 2)) {
            animation->setPosition(button->getContentSize().width * 0.5f, 0);
            button->addChild(animation);
            // The button holds the animation as its child; the list lets showFocus() find it again
            // to hide it.
            idlePulses.push_back(animation);
        }
    }
    showKeysHelp();
    enableKeyBack();
    enableKeys();
    enableFog(true, kFogOpacity, [] {});
}

void GUIPause::localization() {
    engine::Node* background = getControl("imgBG");
    // Each row holds a label's name, its text key and the English words. The title is set apart
    // from them because it lies inside imgTitle.
    const char* const texts[][3] = {{"txtResume", "RESUME", "Resume"},
                                    {"txtNotice", "NOTICE", "Notice"},
                                    {"txtMoreGames", "MORE_GAMES", "More games"},
                                    {"txtMenu", "MENU", "Menu"},
                                    {"txtRate", "RATE", "Rate"},
                                    {"txtRestart", "RESTART", "Restart (F5)"},
                                    {"txtNewBoard", "NEW_BOARD", "New board (N)"}};
    for (const auto& text : texts) setText(getLabel(text[0], background), ScreenText::get(text[1], text[2]));
    setText(getLabel("txtTitle", getControl("imgTitle", background)), ScreenText::get("PAUSE", "Paused"));
}

void GUIPause::showKeysHelp() {
    // The desktop's keys, under the panel, where the fog leaves them readable.
    engine::Node* background = getControl("imgBG");
    if (!background) return;
    const std::string help = ScreenText::get(
        "KEYS_HELP", "P, Space: pause · H: hint · F11: full screen · Esc: back · right click: cancel a choice");
    engine::Label* label = engine::Label::createWithTTF(help, "res/Font/Roboto-Regular.ttf", kKeysHelpSize);
    if (!label) return;
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setTextColor(engine::Color4B::WHITE);
    label->setName("txtKeys");
    // Positions count from the panel's lower left corner, so the negative y drops the line below
    // its edge.
    label->setPosition(background->getContentSize().width / 2, -34);
    background->addChild(label);
}

void GUIPause::enableKeys() {
    listenToKeys([this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKey(key, event); });
    std::vector<KeyboardMenu::Entry> entries;
    // Restart and new board have their own keys, F5 and N.
    for (int tag = kResumeTag; tag <= kRateTag; ++tag) entries.push_back({tag, getButton(tag)});
    // A choice made by key takes the same path as a press. onButtonRelease() ignores the sender,
    // so null will do.
    keys.setEntries(entries, [this](int tag) { onButtonRelease(nullptr, tag); });
}

void GUIPause::onKey(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    using Key = engine::EventKeyboard::KeyCode;
    // The back key is left to onBackKeyPress(); taken here as well, it could be answered twice.
    if (closing || key == Key::KEY_BACK) return;
    // keys.handle() stands last because it may press a button itself. For P, Space, F5 and N the
    // || stops before it is called.
    const bool used = key == Key::KEY_P || key == Key::KEY_SPACE || key == Key::KEY_F5 || key == Key::KEY_N ||
                      keys.handle(key);
    if (key == Key::KEY_P || key == Key::KEY_SPACE) onButtonRelease(nullptr, kResumeTag);
    if (key == Key::KEY_F5) onButtonRelease(nullptr, kRestartTag);
    if (key == Key::KEY_N) onButtonRelease(nullptr, kNewBoardTag);
    // Checked again because the key may just have closed the panel: P ends in hideGUI(), so no
    // ring is drawn, while Enter on Rate leaves the panel up and the ring with it.
    if (used && !closing) showFocus();
    // The game screen under the panel must not take the same key.
    if (used && event) event->stopPropagation();
}

// Once the keys are in use the idle pulses give way, so one ring alone says which button
// Enter presses.
void GUIPause::showFocus() {
    engine::Button* button = getButton(keys.focusedTag());
    if (!button || !button->getParent()) return;
    for (engine::Node* pulse : idlePulses) pulse->setVisible(false);
    // Made on first use and later moved by redrawing. It stays in the parent of the first focused
    // button, so the buttons have to share that parent for their bounding boxes to fit the ring's
    // coordinates.
    if (!focusRing) {
        focusRing = engine::DrawNode::create(kFocusRingWidth);
        button->getParent()->addChild(focusRing, 100);
    }
    // The buttons are round: a circle round the focused one leaves its title free.
    const engine::Rect box = button->getBoundingBox();
    // The longer side decides: a button of 80 x 100 gives 100 / 2 + 5 = 55.
    const float radius = std::max(box.size.width, box.size.height) / 2 + kFocusRingMargin;
    // Without this the circle round the previous button would stay beside the new one.
    focusRing->clear();
    focusRing->drawCircle({box.getMidX(), box.getMidY()}, radius, 0, kFocusRingSegments, false, kFocusRingColor);
}

// The panel shows itself, and the banner with it, on entering the scene and not while it is being
// built.
void GUIPause::onEnter() {
    BaseLayer::onEnter();
    showGUI();
}

void GUIPause::showGUI() {
    BaseLayer::showGUI();
    AdMobHandler::showBanner();
}

void GUIPause::hideGUI() {
    // A second press while the panel closes would resume or leave twice.
    if (closing) return;
    // Set before the base class starts hiding, so a call that comes back in from there is turned
    // away.
    closing = true;
    BaseLayer::hideGUI();
    // The banner asked for in showGUI() is taken down only when the rules report a full board and
    // a banner is available; otherwise, or with no logic, it is left alone.
    if (g_logic && g_logic->isFullBoard() && AdMobHandler::isAvailable(AdMobHandler::kBanner))
        AdMobHandler::hide(AdMobHandler::kBanner);
}

// Static, so the how-to-play page's callback can still use it after this panel has gone.
void GUIPause::resumeGame() { MessagePost::afterSeconds<ACTION_RESUME>(0.0f); }

void GUIPause::onBackKeyPress() {
    QLOG("GUIPause Back key");
    if (closing) return;
    hideGUI();
    resumeGame();
}

void GUIPause::onButtonRelease(engine::Ref*, int tag) {
    if (closing) return;
    switch (tag) {
        case kResumeTag:
            resumeGame();
            hideGUI();
            break;
        case kNoticeTag:
            // How to play, over the game, which stays paused until the page is closed.
            GUIHowToPlay::showOver(getParent(), [] { resumeGame(); });
            // No resume is posted here, since the page's callback does that. The page hangs on
            // this panel's parent and so stays when the panel goes.
            hideGUI();
            break;
        // Neither web page choice posts a message or hides the panel, so the player can choose
        // again on coming back.
        case kMoreGamesTag: openPage(BaseCode::PlatformUtils::searchApp(QUORVEL_OTHER_GAME_PACKAGE)); break;
        case kMenuTag:
            MessagePost::afterSeconds<ACTION_QUIT_GAME>(0.0f);
            hideGUI();
            break;
        case kRateTag: openPage(BaseCode::PlatformUtils::rateApp(QUORVEL_GAME_PACKAGE)); break;
        case kRestartTag: replayLevel(ACTION_RESTART_LEVEL); break;
        case kNewBoardTag: replayLevel(ACTION_NEW_BOARD); break;
        default: break;
    }
}

// The resume after it keeps the game going when the rules refuse (a pair still on its way).
void GUIPause::replayLevel(int action) {
    // Posted by id because the action is chosen at run time; the other messages name theirs as a
    // template argument.
    MessagePost::afterFramesById(action, 0);
    resumeGame();
    hideGUI();
}

// The page opens in another window; the game waits, paused, for the player to come back.
void GUIPause::openPage(bool opened) {
    // The flag picks the words and nothing else: the attempt to open the page was made before this
    // call.
    const std::string text = opened ? ScreenText::get("PAGE_OPENING", "Opening the page in your web browser")
                                    : ScreenText::get("PAGE_NO_OPENER", "No web browser is set up to open the page");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    Toast::makeToast(text, kToastSeconds, window.width / 2, kToastY);
}

void GUIPause::customButton(engine::Button* button) {
    // Raises the title by 4 from where it stands, so a second call on the same button would raise
    // it by 4 more.
    if (engine::Label* title = button->getTitleRenderer()) title->setPositionY(title->getPositionY() + 4);
}
