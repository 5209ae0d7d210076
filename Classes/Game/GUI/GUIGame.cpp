#include "Game/GUI/GUIGame.h"

#include <algorithm>

#include "Animation/SpineAnimation.h"
#include "BaseMessage/HandlerMessage.h"
#include "Common/TreeFadeIn.h"
#include "Common/TreeFadeOut.h"
#include "Engine/Adverts/AdMobHandler.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/CircleProgressBar.h"
#include "Game/GUI/GUISetting.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/PlayControls.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Game/Logic/MessageIds.h"
#include "Game/Logic/Move.h"
#include "Resources/GameSound.h"
#include "Utils/Log.h"
#include "Utils/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/EaseCircleOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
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
constexpr int kPathZOrder = 500;
constexpr int kSettingButtonZOrder = 100;
constexpr float kSettingShownOffset = 150.0f;
constexpr float kSettingHiddenOffset = 200.0f;
constexpr int kNewGameFrames = 20;
constexpr const char* kHintQuestion = "If you use this function, an advertising will appear. Do you agree?";

void send(int id, float seconds, std::shared_ptr<void> payload = nullptr) {
    if (g_handlerMsg) g_handlerMsg->addMessage(id, seconds, payload);
}

void sendByFrame(int id, int frames, std::shared_ptr<void> payload = nullptr) {
    if (g_handlerMsg) g_handlerMsg->addMessageByFrame(id, frames, payload);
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
    pauseButton = getButton(1, background);
    settingButton = getButton(2);
    classicButton = getButton(3, background);
    levelButton = getButton(4, background);
    topButton = getButton(5, background);
    hintButton = getButton(6, background);
    levelLabel = getLabel("txtLevel", background);
    scoreLabel = getLabel("txtScore", getControl("imgScore", background));
    if (classicButton) classicHomeX = classicButton->getPositionX();
    if (topButton) topHomeX = topButton->getPositionX();
    if (pauseButton) pauseButton->setEnabled(false);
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

    settingPlace = getControl("imgSetting", background);
    if (settingPlace && background) {
        settingPlace->setVisible(false);
        settingPanel = engine::Sprite::create();
        settingScreen = GUISetting::create(102, "res/GUISetting.csb");
        const engine::Vec2 place = settingPlace->getPosition();
        float panelHeight = settingPlace->getContentSize().height;
        if (settingScreen) {
            settingPanel->addChild(settingScreen);
            if (engine::Node* panel = settingScreen->getPanel()) panelHeight = panel->getContentSize().height;
        }
        // It starts where closing leaves it, or higher when it is taller than that lift.
        settingPanel->setPosition(place.x, place.y + std::max(panelHeight, kSettingHiddenOffset));
        engine::Sprite* stencil = engine::Sprite::create("res/Game/bgSetting.png");
        engine::ClippingNode* window = engine::ClippingNode::create(stencil);
        window->setInverted(false);
        window->setAlphaThreshold(0.01f);
        if (stencil) stencil->setPosition(place);
        window->addChild(settingPanel);
        if (settingButton) settingButton->setLocalZOrder(kSettingButtonZOrder);
        background->addChild(window);
    }

    setTouchEnable(true);
    enableKeyBack();
    // Shuffle, undo, the relaxed switch, statistics and keyboard play.
    playControls = PlayControls::create(this);
    if (playControls) addChild(playControls, PlayControls::kZOrder);
    send(GUI_SHOW_LEVEL_SCORE, 0.0f);
}

void GUIGame::onEnter() {
    BaseLayer::onEnter();
    efxShow();
}

void GUIGame::flyIn(engine::Button* button, float fromX, float toX, SpineAnimation* animation) {
    if (!button) return;
    button->setPositionX(fromX);
    auto* done = engine::CallFunc::create([button, animation] {
        if (animation) animation->setVisible(true);
        button->setOpacity(0);
    });
    auto* move = engine::EaseBackInOut::create(
        engine::MoveTo::create(kMenuSeconds, engine::Vec2(toX, button->getPositionY())));
    button->runAction(engine::Sequence::create(engine::Spawn::create(move, TreeFadeIn::create(kMenuSeconds, 255)), done));
}

void GUIGame::efxShow() {
    for (SpineAnimation* animation : {classicAnimation, levelAnimation, topAnimation})
        if (animation) animation->setVisible(false);
    for (engine::Button* button : {classicButton, levelButton, topButton})
        if (button) button->setOpacity(255);
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    if (classicButton) flyIn(classicButton, -classicButton->getContentSize().width, classicHomeX, classicAnimation);
    if (topButton) flyIn(topButton, visibleWidth + topButton->getContentSize().width, topHomeX, topAnimation);
    if (levelButton) {
        levelButton->setVisible(true);
        levelButton->setScale(0);
        engine::Button* button = levelButton;
        SpineAnimation* animation = levelAnimation;
        auto* done = engine::CallFunc::create([button, animation] {
            button->setRotation(0);
            button->setScale(1);
            if (animation) animation->setVisible(true);
            button->setOpacity(0);
        });
        levelButton->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::EaseBackInOut::create(engine::ScaleTo::create(kMenuSeconds, 1.0f)),
                                  TreeFadeIn::create(kMenuSeconds, 255)),
            done));
    }
    if (pauseButton) pauseButton->setEnabled(false);
    send(GUI_SHOW_BANNER, 0.0f);
}

void GUIGame::efxHide() {
    for (SpineAnimation* animation : {classicAnimation, levelAnimation, topAnimation})
        if (animation) animation->setVisible(false);
    for (engine::Button* button : {classicButton, levelButton, topButton})
        if (button) button->setOpacity(255);
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    const auto flyOut = [](engine::Button* button, float fromX, float toX) {
        if (!button) return;
        button->setPositionX(fromX);
        button->runAction(engine::Spawn::create(engine::EaseBackInOut::create(engine::MoveTo::create(
                                                    kMenuSeconds, engine::Vec2(toX, button->getPositionY()))),
                                                TreeFadeOut::create(kMenuSeconds, 0)));
    };
    if (classicButton) flyOut(classicButton, classicHomeX, -classicButton->getContentSize().width);
    if (topButton) flyOut(topButton, topHomeX, visibleWidth + topButton->getContentSize().width);
    if (levelButton) {
        engine::Button* button = levelButton;
        button->setScale(1);
        auto* done = engine::CallFunc::create([button] {
            button->setRotation(0);
            button->setScale(0);
            button->setVisible(false);
        });
        button->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::EaseBackInOut::create(engine::ScaleTo::create(kMenuSeconds, 0.0f)),
                                  TreeFadeOut::create(kMenuSeconds, 0)),
            done));
    }
    if (pauseButton) pauseButton->setEnabled(true);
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
    if (scoreLabel) scoreLabel->setString(Utils::pointNumber(score));
}

void GUIGame::updateLevel(int level) {
    if (levelLabel) levelLabel->setString("Level: " + Utils::pointNumber(level));
}

void GUIGame::markerAt(float ratio) {
    if (!timeBar || !timeMarker) return;
    const float width = timeBar->getContentSize().width;
    timeMarker->setPositionX(timeBar->getPositionX() - width / 2 + ratio * width);
}

void GUIGame::updateByTime(float) {
    const bool playing = isPlaying();
    // The lock-out only counts down while the game runs, so its clock stands still with it.
    if (lockHintClock) {
        if (playing)
            lockHintClock->resume();
        else
            lockHintClock->pause();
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
    if (!g_userInfo->adNoticeShown) {
        g_userInfo->adNoticeShown = true;
        g_layerMgr->showDialogBox(kHintQuestion, [] {
            if (isPlaying()) sendByFrame(ACTION_HINT, 0);
        });
        return;
    }
    if (isPlaying()) sendByFrame(ACTION_HINT, 0);
}

void GUIGame::onButtonRelease(engine::Ref*, int tag) {
    if (!g_logic || !g_layerMgr || !g_handlerMsg || !g_userInfo) return;
    switch (tag) {
        case 1:
            send(ACTION_PAUSE, 0.0f);
            g_layerMgr->showPause();
            break;
        case 2:
            if (settingShown)
                hideSetting();
            else
                showSetting();
            break;
        case 3:
            sendByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(0));
            break;
        case 4:
            sendByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(1));
            break;
        case 5:
            g_layerMgr->showDialogBox("Comming soon");
            break;
        case 6:
            onHintButton();
            break;
        default:
            break;
    }
}

void GUIGame::onBackKeyPress() {
    if (!g_logic || !g_layerMgr || !g_handlerMsg) return;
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

void GUIGame::hideSetting() {
    if (!settingPanel || !settingPlace) return;
    QLOG("hide setting");
    if (gear) gear->runAction(engine::EaseCircleOut::create(engine::RotateBy::create(kSettingSeconds, -kGearTurn)));
    settingShown = 0;
    const engine::Vec2 place = settingPlace->getPosition();
    settingPanel->stopAllActions();
    settingPanel->runAction(engine::EaseCircleOut::create(
        engine::MoveTo::create(kSettingSeconds, engine::Vec2(place.x, place.y + kSettingHiddenOffset))));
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
        hintButton->addChild(lockHintClock);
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
        CircleProgressBar* clock = lockHintClock;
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

void GUIGame::updateByAction(int id, const std::shared_ptr<void>& payload) {
    // Everything below reads the rules or answers them; without them the screen stays as it is.
    if (!g_logic || !g_handlerMsg) return;
    switch (id) {
        case GUI_SHOW_BANNER:
            AdMobHandler::showBanner();
            break;
        case GUI_SHOW_FULLSCREEN_AD:
            showIfAvailable(AdMobHandler::kFullscreen);
            break;
        case GUI_SHOW_VIDEO_AD:
            showIfAvailable(AdMobHandler::kVideo);
            break;
        case GUI_LOGIC_READY:
            efxHide();
            sendByFrame(ACTION_NEW_GAME, kNewGameFrames);
            break;
        case GUI_NEW_GAME:
            newGame();
            if (g_logic->isFullBoard() && AdMobHandler::isAvailable(AdMobHandler::kBanner))
                AdMobHandler::hide(AdMobHandler::kBanner);
            break;
        case GUI_PIECE_CHOSEN: {
            const int cellId = payload ? *std::static_pointer_cast<int>(payload) : -1;
            QLOG("chose Piece in cell %d", cellId);
            if (Piece* piece = pieceOf(cellId)) piece->select();
            playEffect("sound/select-unit.mp3");
            break;
        }
        case GUI_PAIR_MATCHED:
            displayPath(cellsOf(payload));
            send(GUI_AFTER_MATCH, kAfterMatchSeconds);
            playEffect("sound/right-unit.mp3");
            break;
        case GUI_UNSELECT:
            for (int cellId : cellsOf(payload))
                if (Piece* piece = pieceOf(cellId)) piece->unselect();
            playEffect("sound/wrong-unit.mp3");
            break;
        case GUI_AFTER_MATCH:
            updateScore(g_logic->getScore());
            updateBoard();
            sendByFrame(ACTION_CHECK_BOARD, 0);
            break;
        case GUI_SHOW_HINT: {
            send(GUI_SHOW_VIDEO_AD, 0.0f);
            lockHint();
            const std::vector<int> path = cellsOf(payload);
            if (path.size() >= 2) {
                if (Piece* first = pieceOf(path.front())) first->select();
                if (Piece* last = pieceOf(path.back())) last->select();
            }
            break;
        }
        case GUI_BOARD_REFRESHED:
            QLOG("graphic refresh board");
            updateBoard();
            break;
        case GUI_TIME_OUT:
            sendByFrame(ACTION_SAVE_GAME, 0);
            break;
        case GUI_LEVEL_CLEAR:
            updateLevel(g_logic->getLevel());
            sendByFrame(ACTION_SAVE_GAME, 0);
            playEffect("sound/level-clear.mp3");
            break;
        case GUI_GAME_SAVED:
            QLOG("add action show fullscreen");
            send(GUI_SHOW_FULLSCREEN_AD, 1.0f);
            sendByFrame(GUI_SHOW_RESULT, 0);
            break;
        case GUI_BACK_TO_MENU:
            send(GUI_SHOW_VIDEO_AD, 0.0f);
            cleanPiece();
            if (timeMarker) timeMarker->setVisible(false);
            if (timeBar) timeBar->setPercent(100);
            efxShow();
            break;
        case GUI_SHOW_RESULT:
            g_layerMgr->showResult();
            break;
        case GUI_SHOW_LEVEL_SCORE:
            if (levelLabel) levelLabel->setString("Level: " + Utils::num2str(g_logic->getLevel()));
            updateScore(g_logic->getScore());
            break;
        case GUI_HINT_COUNTDOWN:
            if (lockHintLabel && !lockHintRanOut)
                lockHintLabel->setString(Utils::num2str(g_logic->getSecondLockHint()));
            break;
        case GUI_HINT_UNLOCKED:
            stopHintTime();
            break;
        case GUI_HIDE_SETTING:
            if (settingShown) hideSetting();
            break;
        default:
            break;
    }
    if (playControls) playControls->onMessage(id);
}
