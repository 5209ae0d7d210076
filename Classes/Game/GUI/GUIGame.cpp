#include "Game/GUI/GUIGame.h"

#include <algorithm>

#include "Animation/SpineAnimation.h"
#include "BaseMessage/HandlerMessage.h"
#include "Common/EffectMgr.h"
#include "Common/Toast.h"
#include "Common/TreeFadeIn.h"
#include "Common/TreeFadeOut.h"
#include "Engine/Adverts/AdBreak.h"
#include "Engine/Adverts/AdMobHandler.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Engine/User/HowToPlayStore.h"
#include "Engine/User/LastModeStore.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/CircleProgressBar.h"
#include "Game/GUI/GUIHowToPlay.h"
#include "Game/GUI/GUISetting.h"
#include "Game/GUI/GUITop.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/PlayControls.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Game/Logic/Move.h"
#include "Resources/GameSound.h"
#include "Utils/Log.h"
#include "Utils/Utils.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kMenuSeconds = 0.5f;
constexpr float kSettingSeconds = 0.5f;
constexpr float kGearTurn = 720.0f;
constexpr float kPieceFlySeconds = 0.5f;
constexpr float kPathSeconds = 0.1f;
constexpr float kAfterMatchSeconds = 0.15f;
// Under the HUD, which stays under the panels the layer manager opens (z-order 500).
constexpr int kPathZOrder = 400;
constexpr int kSettingButtonZOrder = 100;
constexpr float kSettingShownOffset = 150.0f;
constexpr float kSettingHiddenOffset = 200.0f;
constexpr float kSettingClearance = 10.0f;
constexpr int kNewGameFrames = 20;
constexpr const char* kHintQuestion = "If you use this function, an advertisement will appear. Do you agree?";
constexpr float kToastSeconds = 2.5f;
constexpr int kToastCentre = 0;
constexpr int kCoverZOrder = kPathZOrder - 1;
constexpr int kModeLabelZOrder = 10;
constexpr float kModeLabelSize = 38;
constexpr uint8_t kUnavailableOpacity = 110;
const engine::Color4B kCoverColor(44, 92, 70, 255);
const engine::Color4B kInkOutline(91, 52, 22, 255);
constexpr const char* kBoldFont = "res/Font/Roboto-Bold.ttf";

void send(int id, float seconds, std::shared_ptr<void> payload = nullptr) {
    MessagePost::afterSeconds(id, seconds, std::move(payload));
}

void sendByFrame(int id, int frames, std::shared_ptr<void> payload = nullptr) {
    MessagePost::afterFrames(id, frames, std::move(payload));
}

engine::Label* makeLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, kBoldFont, size);
    if (!label) label = engine::Label::createWithSystemFont(text, "Arial", size);
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B::WHITE);
    label->enableOutline(kInkOutline, 3);
    return label;
}

void playEffect(const char* file) {
    if (g_gameSound) g_gameSound->playEffectSound(file);
}

bool isPlaying() { return g_logic && g_logic->getGameState() == PLAYING; }

void showIfAvailable(const char* name) {
    if (AdMobHandler::isAvailable(name)) AdMobHandler::show(name);
}
}  // namespace

GUIGame* GUIGame::create(int layerId, const std::string& screenFile) {
    auto* layer = new GUIGame();
    return engine::autoreleaseIfInitialised(layer, layer->init(layerId, screenFile));
}

SpineAnimation* GUIGame::makeModeAnimation(const std::string& json, const std::string& atlas, float startDelay) {
    SpineAnimation* animation = SpineAnimation::createWithJsonFile(json, atlas, 1.0f);
    if (!animation) return nullptr;
    animation->setSkin("default");
    animation->setMix("click", "idle", 0.0f);
    animation->addAnimation(0, "idle", true, startDelay, 0.0f);
    animation->setVisible(false);
    if (background) background->addChild(animation);
    return animation;
}

void GUIGame::initGUI() {
    background = getControl("imgBG");
    pauseButton = getButton(kPauseTag, background);
    settingButton = getButton(kSettingTag);
    classicButton = getButton(kClassicTag, background);
    levelButton = getButton(kLevelTag, background);
    topButton = getButton(kTopTag, background);
    hintButton = getButton(kHintTag, background);
    levelLabel = getLabel("txtLevel", background);
    scoreLabel = getLabel("txtScore", getControl("imgScore", background));
    if (classicButton) classicHomeX = classicButton->getPositionX();
    if (topButton) topHomeX = topButton->getPositionX();
    setPauseAvailable(false);
    if (hintButton) hintClockPlace = getControl("bgTime", hintButton);
    if (settingButton) gear = getControl("gear", settingButton);

    engine::Node* barFrame = getControl("imgLoadingBar", background);
    timeBar = dynamic_cast<engine::LoadingBar*>(getControl("loadingBar", barFrame));
    timeMarker = getControl("particle", barFrame);
    if (timeMarker) timeMarker->setVisible(false);

    classicAnimation = makeModeAnimation("armature/Classic_bt/Classic.json", "armature/Classic_bt/Classic.atlas", 1);
    levelAnimation = makeModeAnimation("armature/Level_bt/Level.json", "armature/Level_bt/Level.atlas", 2);
    topAnimation = makeModeAnimation("armature/Top_bt/Top.json", "armature/Top_bt/Top.atlas", 3);
    const auto placeOn = [](SpineAnimation* animation, engine::Button* button, float dx, float dy) {
        if (!animation || !button) return;
        const engine::Vec2 at = button->getPosition();
        animation->setPosition(at.x + dx, at.y - button->getContentSize().height / 2 + dy);
    };
    placeOn(classicAnimation, classicButton, -25, 5);
    placeOn(levelAnimation, levelButton, -15, 10);
    placeOn(topAnimation, topButton, -15, 10);
    makeModeLabels();
    makeHudCounters();
    makeSettingPanel();
    raiseHud();
    makeBoardCover();
    setTouchEnable(true);
    enableKeyBack();
    enableKeys();
    // Shuffle, undo, the relaxed switch, statistics and keyboard play.
    playControls = PlayControls::create(this);
    if (playControls) addChild(playControls, PlayControls::kZOrder);
    send(GUI_SHOW_LEVEL_SCORE, 0.0f);
}

void GUIGame::makeSettingPanel() {
    settingPlace = getControl("imgSetting", background);
    if (!settingPlace || !background) return;
    settingPlace->setVisible(false);
    settingPanel = engine::Sprite::create();
    settingScreen = GUISetting::create(LayerMgr::kLayerSetting, "res/GUISetting.csb");
    const engine::Vec2 place = settingPlace->getPosition();
    float panelHeight = settingPlace->getContentSize().height;
    if (settingScreen) {
        settingPanel->addChild(settingScreen);
        if (engine::Node* panel = settingScreen->getPanel()) panelHeight = panel->getContentSize().height;
    }
    settingPanelHeight = panelHeight;
    settingPanel->setPosition(place.x, place.y + settingLift());
    engine::Sprite* stencil = engine::Sprite::create("res/Game/bgSetting.png");
    engine::ClippingNode* window = engine::ClippingNode::create(stencil);
    window->setInverted(false);
    window->setAlphaThreshold(0.01f);
    if (stencil) stencil->setPosition(place);
    window->addChild(settingPanel);
    if (settingButton) settingButton->setLocalZOrder(kSettingButtonZOrder);
    background->addChild(window);
}

void GUIGame::makeModeLabels() {
    // The mode pictures carry no words: the player's language is written over them, on the
    // button while it flies in and on the animation that stands in for it afterwards.
    const struct {
        engine::Button* button;
        SpineAnimation* animation;
        float animationX, animationY;
    } modes[] = {{classicButton, classicAnimation, 25, 49},
                 {levelButton, levelAnimation, 15, 44},
                 {topButton, topAnimation, 15, 44}};
    for (const auto& mode : modes) {
        if (mode.button) {
            if (engine::Label* label = makeLabel("", kModeLabelSize)) {
                label->setPosition(mode.button->getContentSize().width / 2, 54);
                mode.button->addChild(label, kModeLabelZOrder);
                modeLabels.push_back(label);
            }
        }
        if (mode.animation) {
            if (engine::Label* label = makeLabel("", kModeLabelSize)) {
                label->setPosition(mode.animationX, mode.animationY);
                mode.animation->addChild(label, kModeLabelZOrder);
                modeLabels.push_back(label);
            }
        }
    }
}

void GUIGame::makeHudCounters() {
    if (!background) return;
    hintsLeftLabel = makeLabel("", 24);
    redealsLeftLabel = makeLabel("", 24);
    const float x = background->getContentSize().width - 105;
    const float top = background->getContentSize().height - 110;
    if (hintsLeftLabel) {
        hintsLeftLabel->setPosition(x, top);
        background->addChild(hintsLeftLabel);
    }
    if (redealsLeftLabel) {
        redealsLeftLabel->setPosition(x, top - 34);
        background->addChild(redealsLeftLabel);
    }
}

void GUIGame::raiseHud() {
    // A match path through the top corridor runs under the score box and the time bar.
    if (!background) return;
    for (const char* name : {"imgLevel", "imgScore", "imgLoadingBar"}) {
        engine::Node* node = getControl(name, background);
        if (!node) continue;
        const engine::Vec2 at = convertToNodeSpace(background->convertToWorldSpace(node->getPosition()));
        engine::RefPtr<engine::Node> keep(node);
        node->removeFromParentAndCleanup(false);
        node->setPosition(at);
        addChild(node, kHudZOrder);
    }
}

void GUIGame::makeBoardCover() {
    boardCover = engine::ColorLayer::create(kCoverColor);
    if (!boardCover) return;
    boardCover->setVisible(false);
    addChild(boardCover, kCoverZOrder);
}

void GUIGame::hidePiecesUnderCover(bool hidden) {
    // Under the opaque cover the pieces need no drawing, which frees a paused screen's frames of
    // the whole board. Pieces already gone stay hidden.
    if (hidden == piecesUnderCover) return;
    piecesUnderCover = hidden;
    for (Piece* piece : pieces)
        if (piece->getPieceId() > 0) piece->setVisible(!hidden);
}

void GUIGame::placeBoardCover() {
    if (!boardCover || pieces.empty()) return;
    const int* size = g_logic->getBoardSize();
    const int rows = size[0], cols = size[1];
    // The inner board (without the wall and corridor rings), from the outer edges of its cells.
    const engine::Vec2 topLeft = cellPosition(2, 2, rows, cols, getContentSize());
    const engine::Vec2 bottomRight = cellPosition(rows - 3, cols - 3, rows, cols, getContentSize());
    boardCover->setContentSize(
        engine::Size(bottomRight.x - topLeft.x + kCellWidth, topLeft.y - bottomRight.y + kCellHeight));
    boardCover->setPosition(topLeft.x - kCellWidth / 2, bottomRight.y - kCellHeight / 2);
}

void GUIGame::localization() {
    const char* const keys[][2] = {{"CLASSIC", "Classic"}, {"LEVEL_MODE", "Levels"}, {"TOP", "Top"}};
    for (size_t i = 0; i < modeLabels.size(); ++i) {
        const auto& key = keys[std::min<size_t>(i / 2, 2)];
        modeLabels[i]->setString(ScreenText::get(key[0], key[1]));
    }
    updateCounters();
}

// The rules let both counters run below zero (a hint is never refused); the screen shows none left.
void GUIGame::updateCounters() {
    const bool shown = isPlaying() || (g_logic && g_logic->getGameState() == PAUSED);
    if (hintsLeftLabel) {
        hintsLeftLabel->setVisible(shown);
        if (g_logic)
            hintsLeftLabel->setString(ScreenText::get("HINTS_LEFT", "Hints: ") +
                                      ScreenText::number(std::max(g_logic->getNumHint(), 0)));
    }
    if (redealsLeftLabel) {
        redealsLeftLabel->setVisible(shown);
        if (g_logic)
            redealsLeftLabel->setString(ScreenText::get("REDEALS_LEFT", "Re-deals: ") +
                                        ScreenText::number(std::max(g_logic->getNumRefresh(), 0)));
    }
}

void GUIGame::setPauseAvailable(bool available) {
    if (!pauseButton) return;
    pauseButton->setEnabled(available);
    // It does nothing in the menu, and looks it.
    pauseButton->setOpacity(available ? 255 : kUnavailableOpacity);
    pauseButton->setColor(available ? engine::Color3B::WHITE : engine::Color3B(150, 150, 150));
}

void GUIGame::onEnter() {
    BaseLayer::onEnter();
    efxShow();
}

void GUIGame::efxShow() {
    swoopMenu(true);
    setPauseAvailable(false);
    send(GUI_SHOW_BANNER, 0.0f);
}

void GUIGame::efxHide() {
    swoopMenu(false);
    setPauseAvailable(true);
}

void GUIGame::swoopMenu(bool in) {
    for (SpineAnimation* animation : {classicAnimation, levelAnimation, topAnimation})
        if (animation) animation->setVisible(false);
    for (engine::Button* button : {classicButton, levelButton, topButton})
        if (button) button->setOpacity(255);
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    if (classicButton)
        swoopSideways(classicButton, classicHomeX, -classicButton->getContentSize().width, classicAnimation, in);
    if (topButton)
        swoopSideways(topButton, topHomeX, visibleWidth + topButton->getContentSize().width, topAnimation, in);
    if (levelButton) swoopLevelButton(in);
}

void GUIGame::swoopSideways(engine::Button* button, float homeX, float awayX, SpineAnimation* animation, bool in) {
    button->setPositionX(in ? awayX : homeX);
    auto* move = engine::MoveTo::create(kMenuSeconds, engine::Vec2(in ? homeX : awayX, button->getPositionY()));
    // Once in, the button's animation stands in for its picture.
    engine::CallFunc* done = nullptr;
    if (in) {
        done = engine::CallFunc::create([button, animation] {
            if (animation) animation->setVisible(true);
            button->setOpacity(0);
        });
    }
    button->runAction(EffectMgr::createSwoop(move, in, done));
}

void GUIGame::swoopLevelButton(bool in) {
    engine::Button* button = levelButton;
    SpineAnimation* animation = levelAnimation;
    if (in) button->setVisible(true);
    button->setScale(in ? 0.0f : 1.0f);
    auto* done = engine::CallFunc::create([button, animation, in] {
        button->setRotation(0);
        button->setScale(in ? 1.0f : 0.0f);
        if (!in) {
            button->setVisible(false);
            return;
        }
        if (animation) animation->setVisible(true);
        button->setOpacity(0);
    });
    button->runAction(EffectMgr::createSwoop(engine::ScaleTo::create(kMenuSeconds, in ? 1.0f : 0.0f), in, done));
}

engine::Vec2 GUIGame::cellPosition(int row, int col, int rows, int cols, const engine::Size& layerSize) {
    const int x0 = static_cast<int>(layerSize.width * 0.5f) - (cols / 2) * static_cast<int>(kCellWidth) +
                   static_cast<int>(kCellWidth / 2);
    const int y0 = static_cast<int>(layerSize.height * 0.5f) + (rows / 2) * static_cast<int>(kCellHeight) - 14;
    return {static_cast<float>(x0) + kCellWidth * static_cast<float>(col),
            static_cast<float>(y0) - kCellHeight * static_cast<float>(row)};
}

engine::Vec2 GUIGame::cellPosition(int cellId) const {
    const int* size = g_logic->getBoardSize();
    const int cols = size[1] > 0 ? size[1] : 1;
    return cellPosition(cellId / cols, cellId % cols, size[0], cols, getContentSize());
}

int GUIGame::randomId(int cellId) const {
    const int rows = g_logic->getBoardSize()[0];
    const int cols = g_logic->getBoardSize()[1];
    // A board too small to hold another cell in its inner rows keeps the view in place.
    if (rows < 4 || cols < 4) return cellId;
    int other = cellId;
    do {
        const int r = Utils::random(2, rows - 2);
        const int c = Utils::random(2, cols - 2);
        other = c + cols * r;
    } while (other == cellId);
    return other;
}

void GUIGame::newGame() {
    stopHintTime();
    updateLevel(g_logic->getLevel());
    updateScore(g_logic->getScore());
    if (timeBar) timeBar->setPercent(100);
    if (timeMarker) {
        timeMarker->setVisible(true);
        markerAt(1.0f);
    }
    cleanPiece();
    const int background = Utils::random(0, 2);
    const int count = g_logic->getBoardSize()[0] * g_logic->getBoardSize()[1];
    pieces.reserve(static_cast<size_t>(count));
    for (int cellId = 0; cellId < count; ++cellId) {
        const int value = g_logic->getPiece(cellId);
        QLOG("PieceId %d - %d", value, background);
        Piece* piece = Piece::create(value, cellId, background);
        if (!piece) continue;
        piece->setPosition(cellPosition(randomId(cellId)));
        piece->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(cellId % 10) * 0.01f),
                                                  engine::MoveTo::create(kPieceFlySeconds, cellPosition(cellId))));
        addChild(piece);
        pieces.push_back(piece);
    }
    placeBoardCover();
    updateCounters();
    playEffect("sound/random.mp3");
}

void GUIGame::cleanPiece() {
    for (Piece* piece : pieces) piece->removeFromParent();
    pieces.clear();
}

Piece* GUIGame::pieceOf(int cellId) const {
    return cellId >= 0 && cellId < static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(cellId)] : nullptr;
}

void GUIGame::updateBoard() {
    for (size_t cellId = 0; cellId < pieces.size(); ++cellId) {
        const int value = g_logic->getPiece(static_cast<int>(cellId));
        if (value >= 1)
            pieces[cellId]->setPiece(value);
        else
            pieces[cellId]->hide();
    }
}

void GUIGame::displayPath(const std::vector<int>& cells) {
    engine::DrawNode* path = engine::DrawNode::create(4.0f);
    addChild(path, kPathZOrder);
    for (size_t i = 1; i < cells.size(); ++i) {
        Piece* from = pieceOf(cells[i - 1]);
        Piece* to = pieceOf(cells[i]);
        if (from && to) path->drawLine(from->getPosition(), to->getPosition(), engine::Color4F(1, 0, 0, 1));
    }
    path->runAction(engine::Sequence::create(engine::DelayTime::create(kPathSeconds), engine::RemoveSelf::create()));
}

void GUIGame::updateScore(int score) {
    if (scoreLabel) scoreLabel->setString(ScreenText::number(score));
}

void GUIGame::updateLevel(int level) {
    if (levelLabel) levelLabel->setString(ScreenText::get("LEVEL", "Level: ") + ScreenText::number(level));
}

void GUIGame::markerAt(float ratio) {
    if (!timeBar || !timeMarker) return;
    const float width = timeBar->getContentSize().width;
    timeMarker->setPositionX(timeBar->getPositionX() - width / 2 + ratio * width);
}

void GUIGame::updateByTime(float) {
    const bool playing = isPlaying();
    // A stopped clock must not be a time to study the board.
    const bool covered = boardCover && !pieces.empty() && g_logic && g_logic->getGameState() == PAUSED;
    if (boardCover) boardCover->setVisible(covered);
    hidePiecesUnderCover(covered);
    // The lock-out only counts down while the game runs, so its clock stands still with it, also
    // under a full-screen ad, which stops this frame loop until it closes.
    if (lockHintClock) {
        if (playing && !AdBreak::isOn())
            lockHintClock->resume();
        else
            lockHintClock->pause();
    }
    // The spark at the end of the time bar burns with the clock and stands still with it.
    if (timeMarker) {
        if (playing)
            timeMarker->resume();
        else
            timeMarker->pause();
    }
    if (!playing) return;
    const float total = static_cast<float>(g_logic->getCurGameInfo().time);
    // A game without a time limit keeps a full bar.
    const float ratio = total > 0 ? g_logic->getGameTime() / total : 1.0f;
    if (timeBar) timeBar->setPercent(ratio * 100);
    markerAt(ratio);
}

Piece* GUIGame::pieceAt(const engine::Vec2& point) const {
    for (Piece* piece : pieces)
        if (piece->containsPoint(point)) return piece;
    return nullptr;
}

bool GUIGame::onTouchBegan(engine::Touch*, engine::Event*) {
    if (isPlaying()) {
        QLOG("touch pieceId began");
        return true;
    }
    if (settingShown) hideSetting();
    return false;
}

void GUIGame::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!g_logic || !g_handlerMsg) return;
    // Nothing is chosen while a move, a hint or a redraw is still on its way.
    if (g_handlerMsg->getCurMsgId() != -1) return;
    const engine::Vec2 location = convertToNodeSpace(touch->getLocation());
    if (Piece* piece = pieceAt(location)) {
        QLOG("touch pieceId %d cellId %d pos [%.2f - %.2f], [%.2f - %.2f]", piece->getPieceId(), piece->getCellId(),
             location.x, location.y, piece->getPositionX(), piece->getPositionY());
        send(ACTION_CHOOSE_PIECE, 0.0f, std::make_shared<int>(piece->getCellId()));
    } else if (g_logic->hasChosePiece()) {
        sendByFrame(ACTION_CANCEL_CHOICE, 0);
    }
    QLOG("touch pieceId ended");
}

void GUIGame::onHintButton() {
    // The question is only asked when an advertisement can really appear.
    if (!g_userInfo->adNoticeShown && AdMobHandler::isAvailable(AdMobHandler::kVideo)) {
        g_userInfo->adNoticeShown = true;
        g_layerMgr->showDialogBox(ScreenText::get("HINT_AD", kHintQuestion), [] {
            if (isPlaying()) sendByFrame(ACTION_HINT, 0);
        });
        return;
    }
    if (isPlaying()) sendByFrame(ACTION_HINT, 0);
}

void GUIGame::onButtonRelease(engine::Ref*, int tag) {
    if (!g_logic || !g_layerMgr || !g_handlerMsg || !g_userInfo) return;
    switch (tag) {
        case kPauseTag:
            send(ACTION_PAUSE, 0.0f);
            g_layerMgr->showPause();
            break;
        case kSettingTag:
            if (settingShown)
                hideSetting();
            else
                showSetting();
            break;
        case kClassicTag:
            LastModeStore::save(0);
            sendByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(0));
            break;
        case kLevelTag:
            LastModeStore::save(1);
            sendByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(1));
            break;
        case kTopTag: showTop(); break;
        case kHintTag: onHintButton(); break;
        default: break;
    }
}

void GUIGame::showTop() {
    if (GUITop* top = GUITop::create(GUITop::kLayerId, GUITop::kScreenFile)) addChild(top, LayerMgr::kPanelZOrder);
}

void GUIGame::onBackKeyPress() {
    // The top list closes on its own back key; under an ad the game is in the background.
    if (!g_logic || !g_layerMgr || !g_handlerMsg || isTopShown() || AdBreak::isOn()) return;
    if (g_logic->getGameState() == IDLE) {
        send(GUI_SHOW_FULLSCREEN_AD, 0.5f);
        QLOG("lobby key back press");
        g_layerMgr->showQuitGame();
        QLOG("exit lobby onback key press");
        return;
    }
    QLOG("GUIGame Back key");
    if (isPlaying()) {
        send(ACTION_PAUSE, 0.0f);
        g_layerMgr->showExitGame();
    }
}

void GUIGame::showSetting() {
    if (!settingPanel || !settingPlace) return;
    QLOG("show setting");
    if (gear) gear->runAction(engine::EaseCircleOut::create(engine::RotateBy::create(kSettingSeconds, kGearTurn)));
    settingShown = 1;
    const engine::Vec2 place = settingPlace->getPosition();
    settingPanel->stopAllActions();
    settingPanel->setPosition(place.x, place.y + kSettingShownOffset);
    settingPanel->runAction(engine::EaseCircleOut::create(engine::MoveTo::create(kSettingSeconds, place)));
}

// Closing lifts the panel out of its window: by the usual 200 points, or clear of it by the
// same margin as the usual panel when it is taller than that.
float GUIGame::settingLift() const {
    return std::max(settingPanelHeight + kSettingClearance, kSettingHiddenOffset);
}

void GUIGame::hideSetting() {
    if (!settingPanel || !settingPlace) return;
    QLOG("hide setting");
    if (gear) gear->runAction(engine::EaseCircleOut::create(engine::RotateBy::create(kSettingSeconds, -kGearTurn)));
    settingShown = 0;
    const engine::Vec2 place = settingPlace->getPosition();
    settingPanel->stopAllActions();
    settingPanel->runAction(engine::EaseCircleOut::create(
        engine::MoveTo::create(kSettingSeconds, engine::Vec2(place.x, place.y + settingLift()))));
}

void GUIGame::lockHint() {
    stopHintTime();
    if (!hintButton) return;
    const engine::Vec2 place =
        hintClockPlace ? hintClockPlace->getPosition()
                       : engine::Vec2(hintButton->getContentSize().width / 2, hintButton->getContentSize().height / 2);
    lockHintClock = CircleProgressBar::create("res/Game/time.png", "res/Game/time2.png");
    if (lockHintClock) {
        lockHintClock->setPosition(place);
        lockHintClock->setOnFinished([this] { hintClockRanOut(); });
        lockHintClock->playDec(static_cast<float>(GameLogic::kHintLockSeconds));
        hintButton->addChild(lockHintClock.get());
    }
    lockHintLabel = engine::Label::createWithSystemFont(Utils::num2str(GameLogic::kHintLockSeconds), "Arial", 20);
    if (lockHintLabel) {
        lockHintLabel->enableOutline(engine::Color4B::RED, 2);
        lockHintLabel->setTextColor(engine::Color4B::YELLOW);
        lockHintLabel->setPosition(place);
        hintButton->addChild(lockHintLabel);
    }
}

void GUIGame::hintClockRanOut() {
    // The rules count the same frame time and free the hint in this frame or the next; until
    // then the label shows 0.
    lockHintClock = nullptr;  // it has taken itself off the button
    if (!lockHintLabel) return;
    lockHintRanOut = true;
    lockHintLabel->setString(Utils::num2str(0));
}

void GUIGame::stopHintTime() {
    lockHintRanOut = false;
    if (lockHintClock) {
        const engine::RefPtr<CircleProgressBar> clock = lockHintClock;
        lockHintClock = nullptr;
        if (clock->isRunning()) clock->stop();
        clock->removeFromParent();
    }
    if (lockHintLabel) {
        lockHintLabel->removeFromParent();
        lockHintLabel = nullptr;
    }
}

std::vector<int> GUIGame::cellsOf(const std::shared_ptr<void>& payload) {
    if (!payload) return {};
    return std::static_pointer_cast<Move>(payload)->cells;
}

const std::vector<std::pair<int, GUIGame::Handler>>& GUIGame::handlers() {
    static const std::vector<std::pair<int, Handler>> table = {
        {GUI_SHOW_BANNER, &GUIGame::onShowBanner},
        {GUI_SHOW_FULLSCREEN_AD, &GUIGame::onShowFullscreenAd},
        {GUI_SHOW_VIDEO_AD, &GUIGame::onShowVideoAd},
        {GUI_LOGIC_READY, &GUIGame::onLogicReady},
        {GUI_NEW_GAME, &GUIGame::onNewGame},
        {GUI_BACK_TO_MENU, &GUIGame::onBackToMenu},
        {GUI_SHOW_LEVEL_SCORE, &GUIGame::onShowLevelScore},
        {GUI_HIDE_SETTING, &GUIGame::onHideSetting},
        {GUI_PIECE_CHOSEN, &GUIGame::onPieceChosen},
        {GUI_PAIR_MATCHED, &GUIGame::onPairMatched},
        {GUI_UNSELECT, &GUIGame::onUnselect},
        {GUI_AFTER_MATCH, &GUIGame::onAfterMatch},
        {GUI_BOARD_REFRESHED, &GUIGame::onBoardRefreshed},
        {GUI_BOARD_SHUFFLED, &GUIGame::onBoardShuffled},
        {GUI_SHOW_HINT, &GUIGame::onShowHint},
        {GUI_HINT_COUNTDOWN, &GUIGame::onHintCountdown},
        {GUI_HINT_UNLOCKED, &GUIGame::onHintUnlocked},
        {GUI_TIME_OUT, &GUIGame::onTimeOut},
        {GUI_LEVEL_CLEAR, &GUIGame::onLevelClear},
        {GUI_GAME_SAVED, &GUIGame::onGameSaved},
        {GUI_SHOW_RESULT, &GUIGame::onShowResult},
        {GUI_LANGUAGE_CHANGED, &GUIGame::onLanguageChanged},
    };
    return table;
}

void GUIGame::updateByAction(int id, const std::shared_ptr<void>& payload) {
    // Everything below reads the rules or answers them; without them the screen stays as it is.
    if (!g_logic || !g_handlerMsg) return;
    for (const auto& [messageId, handler] : handlers()) {
        if (messageId != id) continue;
        (this->*handler)(payload);
        break;
    }
    // Shuffle, undo and the keyboard cursor follow the game's messages too.
    if (playControls) playControls->onMessage(id);
}

void GUIGame::onShowBanner(const std::shared_ptr<void>&) { AdMobHandler::showBanner(); }

void GUIGame::onShowFullscreenAd(const std::shared_ptr<void>&) { showIfAvailable(AdMobHandler::kFullscreen); }

void GUIGame::onShowVideoAd(const std::shared_ptr<void>&) { showIfAvailable(AdMobHandler::kVideo); }

void GUIGame::onLogicReady(const std::shared_ptr<void>&) {
    howToPlayOnDeal = !HowToPlayStore::isSeen();
    menuKeys.clearFocus();
    efxHide();
    sendByFrame(ACTION_NEW_GAME, kNewGameFrames);
}

void GUIGame::onNewGame(const std::shared_ptr<void>&) {
    newGame();
    if (g_logic->isResumedGame())
        Toast::makeToast(ScreenText::get("RESUMED", "Your game is back where you left it."), kToastSeconds, kToastCentre);
    if (howToPlayOnDeal) showHowToPlayOnce();
    if (g_logic->isFullBoard() && AdMobHandler::isAvailable(AdMobHandler::kBanner))
        AdMobHandler::hide(AdMobHandler::kBanner);
}

void GUIGame::onBackToMenu(const std::shared_ptr<void>&) {
    send(GUI_SHOW_VIDEO_AD, 0.0f);
    cleanPiece();
    if (timeMarker) timeMarker->setVisible(false);
    if (timeBar) timeBar->setPercent(100);
    efxShow();
    showMenuProgress();
    updateCounters();
}

void GUIGame::onShowLevelScore(const std::shared_ptr<void>&) { showMenuProgress(); }

void GUIGame::showMenuProgress() {
    // The menu shows what the player has kept of the last mode played (classic before any).
    int mode = g_logic->getGameMode();
    if (g_userInfo && g_logic->getGameState() == IDLE) {
        const int lastMode = LastModeStore::load();
        if (lastMode != LastModeStore::kNone)
            mode = lastMode;
        else if (g_logic->getLevel() <= 0 && g_userInfo->getScore(0) <= 0 && g_userInfo->getScore(1) > 0)
            mode = 1;
        // A mode never played has no level yet: it starts at the first.
        updateLevel(std::max(g_userInfo->getLevel(mode), 1));
        updateScore(g_userInfo->getScore(mode));
        return;
    }
    updateLevel(g_logic->getLevel());
    updateScore(g_logic->getScore());
}

void GUIGame::onHideSetting(const std::shared_ptr<void>&) {
    if (settingShown) hideSetting();
}

void GUIGame::onPieceChosen(const std::shared_ptr<void>& payload) {
    const int cellId = payload ? *std::static_pointer_cast<int>(payload) : -1;
    QLOG("chose Piece in cell %d", cellId);
    if (Piece* piece = pieceOf(cellId)) piece->select();
    playEffect("sound/select-unit.mp3");
}

void GUIGame::onPairMatched(const std::shared_ptr<void>& payload) {
    displayPath(cellsOf(payload));
    send(GUI_AFTER_MATCH, kAfterMatchSeconds);
    playEffect("sound/right-unit.mp3");
}

void GUIGame::onUnselect(const std::shared_ptr<void>& payload) {
    for (int cellId : cellsOf(payload))
        if (Piece* piece = pieceOf(cellId)) piece->unselect();
    playEffect("sound/wrong-unit.mp3");
}

void GUIGame::onAfterMatch(const std::shared_ptr<void>&) {
    updateScore(g_logic->getScore());
    updateBoard();
    sendByFrame(ACTION_CHECK_BOARD, 0);
}

void GUIGame::onBoardRefreshed(const std::shared_ptr<void>&) {
    QLOG("graphic refresh board");
    updateBoard();
    updateCounters();
    Toast::makeToast(ScreenText::get("BOARD_REFRESHED", "No moves left, the board was shuffled!"), kToastSeconds,
                     kToastCentre);
}

// The player's own shuffle: the controls show the new board, the re-deal it spent shows here.
void GUIGame::onBoardShuffled(const std::shared_ptr<void>&) { updateCounters(); }

void GUIGame::onShowHint(const std::shared_ptr<void>& payload) {
    send(GUI_SHOW_VIDEO_AD, 0.0f);
    lockHint();
    updateCounters();
    const std::vector<int> path = cellsOf(payload);
    if (path.size() < 2) return;
    if (Piece* first = pieceOf(path.front())) first->select();
    if (Piece* last = pieceOf(path.back())) last->select();
}

void GUIGame::onHintCountdown(const std::shared_ptr<void>&) {
    if (lockHintLabel && !lockHintRanOut) lockHintLabel->setString(Utils::num2str(g_logic->getSecondLockHint()));
}

void GUIGame::onHintUnlocked(const std::shared_ptr<void>&) { stopHintTime(); }

void GUIGame::onTimeOut(const std::shared_ptr<void>&) { sendByFrame(ACTION_SAVE_GAME, 0); }

void GUIGame::onLevelClear(const std::shared_ptr<void>&) {
    updateLevel(g_logic->getLevel());
    sendByFrame(ACTION_SAVE_GAME, 0);
    playEffect("sound/level-clear.mp3");
}

void GUIGame::onGameSaved(const std::shared_ptr<void>&) {
    QLOG("add action show fullscreen");
    send(GUI_SHOW_FULLSCREEN_AD, 1.0f);
    sendByFrame(GUI_SHOW_RESULT, 0);
}

void GUIGame::onShowResult(const std::shared_ptr<void>&) { g_layerMgr->showResult(); }

// The first game a player starts waits, paused, under the how-to-play page.
void GUIGame::showHowToPlayOnce() {
    howToPlayOnDeal = false;
    HowToPlayStore::markSeen();
    send(ACTION_PAUSE, 0.0f);
    GUIHowToPlay::showOver(this, [] { send(ACTION_RESUME, 0.0f); });
}

void GUIGame::onLanguageChanged(const std::shared_ptr<void>&) {
    showMenuProgress();
    updateCounters();
}

void GUIGame::enableKeys() {
    if (keyListener) return;
    keyListener = listenToKeys([this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKey(key, event); });
    std::vector<KeyboardMenu::Entry> entries;
    const std::pair<int, engine::Node*> modes[] = {
        {kClassicTag, classicAnimation}, {kLevelTag, levelAnimation}, {kTopTag, topAnimation}};
    for (const auto& [tag, mark] : modes) entries.push_back({tag, mark});
    menuKeys.setEntries(entries, [this](int tag) { onButtonRelease(nullptr, tag); });
}

bool GUIGame::isTopShown() const {
    for (engine::Node* child : getChildren())
        if (dynamic_cast<GUITop*>(child)) return true;
    return false;
}

bool GUIGame::isCovered() const {
    // A panel or dialog over the screen takes the keys first; an ad covers everything.
    if (AdBreak::isOn()) return true;
    for (engine::Node* child : getChildren())
        if (dynamic_cast<BaseLayer*>(child)) return true;
    if (!getParent()) return false;
    bool above = false;
    for (engine::Node* sibling : getParent()->getChildren()) {
        if (above && dynamic_cast<BaseLayer*>(sibling)) return true;
        above = above || sibling == this;
    }
    return false;
}

void GUIGame::onKey(engine::EventKeyboard::KeyCode key, engine::Event*) {
    using Key = engine::EventKeyboard::KeyCode;
    if (!g_logic || isCovered()) return;
    const int state = g_logic->getGameState();
    if (state == IDLE) {
        menuKeys.handle(key);
        return;
    }
    if (state != PLAYING) return;
    if ((key == Key::KEY_P || key == Key::KEY_SPACE) && pauseButton && pauseButton->isEnabled())
        onButtonRelease(pauseButton, kPauseTag);
    else if (key == Key::KEY_H)
        onButtonRelease(hintButton, kHintTag);
    else if (key == Key::KEY_F5)
        sendByFrame(ACTION_RESTART_LEVEL, 0);
    else if (key == Key::KEY_N)
        sendByFrame(ACTION_NEW_BOARD, 0);
    else if (key == Key::KEY_SECONDARY_CLICK && g_logic->hasChosePiece() && g_handlerMsg->getCurMsgId() == -1)
        sendByFrame(ACTION_CANCEL_CHOICE, 0);
}
