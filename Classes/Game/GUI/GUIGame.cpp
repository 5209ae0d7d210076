// The game screen, in these sections (each starts at a line "// ---- [SECTION] <name> ----"):
//   Building the screen (create, initGUI, localization, onEnter);
//   Operations: the screen's operations, handed to its views (efxShow … hideSetting);
//   The settings panel and the frame: the panel's pause (SettingPause), the frame's work;
//   Touches, buttons and keys (onTouchBegan … isCovered; the keys themselves are GameKeys');
//   Messages: the table of handlers, then one handler per message.
#include "Game/GUI/GUIGame.h"

#include "BaseMessage/HandlerMessage.h"
#include "Common/Toast.h"
#include "Engine/Adverts/AdBreak.h"
#include "Engine/Adverts/AdMobHandler.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageHandlers.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/NameQuestion.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/PlayControls.h"
#include "Game/GUI/TileSet.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Game/Logic/Move.h"
#include "Resources/GameSound.h"
#include "Utils/Log.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kAfterMatchSeconds = 0.15f;
constexpr int kNewGameFrames = 20;
constexpr float kToastSeconds = 2.5f;
constexpr int kToastCentre = 0;

void playEffect(const char* file) {
    if (g_gameSound) g_gameSound->playEffectSound(file);
}

// Also false while g_logic is null, so code that runs after a true result may use g_logic without
// another check.
bool isPlaying() { return g_logic && g_logic->getGameState() == PLAYING; }

// The ad messages are sent ahead with a delay, so availability is asked here, at the moment the ad
// is due.
void showIfAvailable(const char* name) {
    if (AdMobHandler::isAvailable(name)) AdMobHandler::show(name);
}
}  // namespace

// ---- [SECTION] Building the screen ----
GUIGame* GUIGame::create(int layerId, const std::string& screenFile) {
    auto* layer = new GUIGame();
    return engine::autoreleaseIfInitialised(layer, layer->init(layerId, screenFile));
}

void GUIGame::initGUI() {
    TileSet::load();
    engine::Node* background = getControl("imgBG");
    // The order below is the order the views' nodes are drawn in.
    menu = GameMenu::create(this, background);
    hud.build(*this, background);
    settingDrop.build(*this, background);
    hud.raise(*this, background);
    board.makeCover();
    setTouchEnable(true);
    enableKeyBack();
    enableKeys();
    // Shuffle, undo and keyboard play.
    playControls = PlayControls::create(this);
    if (playControls) addChild(playControls, PlayControls::kZOrder);
    board.makeCursor(playControls);
    levelBanner.setControls(playControls);
    if (menu) addChild(menu, GameMenu::kZOrder);
    MessagePost::afterSeconds<GUI_SHOW_LEVEL_SCORE>(0.0f);
}

void GUIGame::localization() {
    if (menu) menu->localize();
    hud.updateCounters();
}

// The menu flies in each time the layer enters the stage, and the banner is asked for along with
// it.
void GUIGame::onEnter() {
    BaseLayer::onEnter();
    efxShow();
}

// ---- [SECTION] Operations ----
void GUIGame::efxShow() {
    if (menu) menu->swoop(true);
    hud.setPauseAvailable(false);
    MessagePost::afterSeconds<GUI_SHOW_BANNER>(0.0f);
}

void GUIGame::efxHide() {
    if (menu) menu->swoop(false);
    hud.setPauseAvailable(true);
}

int GUIGame::randomId(int cellId) const { return board.randomId(cellId); }

void GUIGame::newGame() {
    hud.startBoard();
    board.deal();
    hud.updateCounters();
    playEffect("sound/random.mp3");
    levelBanner.await(g_logic->getLevel());
}

void GUIGame::cleanPiece() { board.cleanPiece(); }

void GUIGame::updateBoard() { board.updateBoard(); }

void GUIGame::displayPath(const std::vector<int>& cells) { board.displayPath(cells); }

void GUIGame::updateScore(int score) { hud.updateScore(score); }

void GUIGame::updateLevel(int level) { hud.updateLevel(level); }

void GUIGame::lockHint() { hud.lockHint(); }

void GUIGame::hintClockRanOut() { hud.hintClockRanOut(); }

void GUIGame::stopHintTime() { hud.stopHintTime(); }

void GUIGame::showSetting() { settingDrop.showSetting(); }

void GUIGame::hideSetting() { settingDrop.hideSetting(); }

// ---- [SECTION] The settings panel and the frame ----
void GUIGame::toggleSetting() { settingPause.toggle(isCovered()); }

void GUIGame::closeSetting() { settingPause.close(isCovered()); }

void GUIGame::updateByTime(float) {
    // Asked once a frame: it looks at every child of the screen and of its parent.
    const bool covered = isCovered();
    settingPause.watch(covered);
    if (isPlaying()) levelBanner.showWhenUncovered(covered);
    // A stopped clock must not be a time to study the board.
    board.cover(g_logic && g_logic->getGameState() == PAUSED);
    hud.tick(isPlaying());
}

// ---- [SECTION] Touches, buttons and keys ----
bool GUIGame::onTouchBegan(engine::Touch*, engine::Event*) {
    if (isPlaying()) {
        QLOG("touch pieceId began");
        return true;
    }
    closeSetting();
    return false;
}

void GUIGame::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!g_logic || !g_handlerMsg) return;
    // Nothing is chosen while a move, a hint or a redraw is still on its way.
    if (g_handlerMsg->getCurMsgId() != -1) return;
    const engine::Vec2 location = convertToNodeSpace(touch->getLocation());
    if (Piece* piece = board.pieceAt(location)) {
        QLOG("touch pieceId %d cellId %d pos [%.2f - %.2f], [%.2f - %.2f]", piece->getPieceId(), piece->getCellId(),
             location.x, location.y, piece->getPositionX(), piece->getPositionY());
        MessagePost::afterSeconds<ACTION_CHOOSE_PIECE>(0.0f, piece->getCellId());
    } else if (g_logic->hasChosePiece()) {
        MessagePost::afterFrames<ACTION_CANCEL_CHOICE>(0);
    }
    QLOG("touch pieceId ended");
}

void GUIGame::onButtonRelease(engine::Ref*, int tag) {
    if (!g_logic || !g_layerMgr || !g_handlerMsg || !g_userInfo) return;
    // While the settings panel is down in a game, a press elsewhere puts it up, as a touch on
    // the board does; the pause button pauses all the same.
    if (settingPause.holdsGame() && tag != kSettingTag && tag != kPauseTag) {
        closeSetting();
        return;
    }
    switch (tag) {
        case kPauseTag:
            MessagePost::afterSeconds<ACTION_PAUSE>(0.0f);
            g_layerMgr->showPause();
            break;
        case kSettingTag: toggleSetting(); break;
        case kClassicTag: GameMenu::startMode(0); break;
        case kLevelTag: GameMenu::startMode(1); break;
        case kTopTag: showTop(); break;
        case kHintTag:
            if (playControls) playControls->askForHint();
            break;
        default: break;
    }
}

void GUIGame::onBackKeyPress() {
    // The top list closes on its own back key; under an ad the game is in the background.
    if (!g_logic || !g_layerMgr || !g_handlerMsg || (menu && menu->isTopShown()) || AdBreak::isOn()) return;
    if (settingDrop.isShown()) {
        closeSetting();
        return;
    }
    if (g_logic->getGameState() == IDLE) {
        MessagePost::afterSeconds<GUI_SHOW_FULLSCREEN_AD>(0.5f);
        QLOG("lobby key back press");
        g_layerMgr->showQuitGame();
        QLOG("exit lobby onback key press");
        return;
    }
    QLOG("GUIGame Back key");
    if (isPlaying()) {
        MessagePost::afterSeconds<ACTION_PAUSE>(0.0f);
        g_layerMgr->showExitGame();
    }
}

void GUIGame::enableKeys() {
    if (keyListener) return;
    keyListener =
        listenToKeys([this](engine::EventKeyboard::KeyCode key, engine::Event* event) { keys.onKey(key, event); });
}

// Counts layers added to this one and layers that follow it in the parent's list. The setting
// screen sits deeper, inside background, and so doesn't block the keys.
bool GUIGame::isCovered() const {
    // A panel or dialog over the screen takes the keys first; an ad covers everything.
    if (AdBreak::isOn()) return true;
    for (engine::Node* child : getChildren())
        if (dynamic_cast<BaseLayer*>(child)) return true;
    if (!getParent()) return false;
    bool above = false;
    for (engine::Node* sibling : getParent()->getChildren()) {
        if (above && dynamic_cast<BaseLayer*>(sibling)) return true;
        // Siblings count once this layer has been passed: in the order A, this, B, layer A is
        // skipped and B covers. The flag is set after the test, so the layer doesn't cover itself.
        above = above || sibling == this;
    }
    return false;
}

// ---- [SECTION] Messages ----
std::vector<int> GUIGame::cellsOf(const MessagePayload<Move>& payload) {
    return payload ? payload->cells : std::vector<int>{};
}

const MessageHandlers<GUIGame>& GUIGame::handlers() {
    static const MessageHandlers<GUIGame> table = MessageHandlers<GUIGame>()
                                                      .on<GUI_SHOW_BANNER>(&GUIGame::onShowBanner)
                                                      .on<GUI_SHOW_FULLSCREEN_AD>(&GUIGame::onShowFullscreenAd)
                                                      .on<GUI_SHOW_VIDEO_AD>(&GUIGame::onShowVideoAd)
                                                      .on<GUI_LOGIC_READY>(&GUIGame::onLogicReady)
                                                      .on<GUI_NEW_GAME>(&GUIGame::onNewGame)
                                                      .on<GUI_BACK_TO_MENU>(&GUIGame::onBackToMenu)
                                                      .on<GUI_SHOW_LEVEL_SCORE>(&GUIGame::onShowLevelScore)
                                                      .on<GUI_HIDE_SETTING>(&GUIGame::onHideSetting)
                                                      .on<GUI_PIECE_CHOSEN>(&GUIGame::onPieceChosen)
                                                      .on<GUI_PAIR_MATCHED>(&GUIGame::onPairMatched)
                                                      .on<GUI_UNSELECT>(&GUIGame::onUnselect)
                                                      .on<GUI_AFTER_MATCH>(&GUIGame::onAfterMatch)
                                                      .on<GUI_BOARD_REFRESHED>(&GUIGame::onBoardRefreshed)
                                                      .on<GUI_BOARD_SHUFFLED>(&GUIGame::onBoardShuffled)
                                                      .on<GUI_SHOW_HINT>(&GUIGame::onShowHint)
                                                      .on<GUI_HINT_COUNTDOWN>(&GUIGame::onHintCountdown)
                                                      .on<GUI_HINT_UNLOCKED>(&GUIGame::onHintUnlocked)
                                                      .on<GUI_TIME_OUT>(&GUIGame::onTimeOut)
                                                      .on<GUI_LEVEL_CLEAR>(&GUIGame::onLevelClear)
                                                      .on<GUI_GAME_SAVED>(&GUIGame::onGameSaved)
                                                      .on<GUI_SHOW_RESULT>(&GUIGame::onShowResult)
                                                      .on<GUI_LANGUAGE_CHANGED>(&GUIGame::onLanguageChanged)
                                                      .on<GUI_TILE_SET_CHANGED>(&GUIGame::onTileSetChanged);
    return table;
}

void GUIGame::updateByAction(int id, const std::shared_ptr<void>& payload) {
    // Everything below reads the rules or answers them; without them the screen stays as it is.
    if (!g_logic || !g_handlerMsg) return;
    handlers().dispatch(*this, id, payload);
    // Shuffle, undo and the keyboard cursor follow the game's messages too.
    if (playControls) playControls->onMessage(id);
    // A shown hint stays until the rules let it go (a choice, a new board, a match undone).
    if (board.getShownHintPath() && g_logic->getShownHint().empty()) board.clearShownHint();
}

void GUIGame::onShowBanner() { AdMobHandler::showBanner(); }

void GUIGame::onShowFullscreenAd() { showIfAvailable(AdMobHandler::kFullscreen); }

void GUIGame::onShowVideoAd() { showIfAvailable(AdMobHandler::kVideo); }

void GUIGame::onLogicReady() {
    if (menu) menu->noteGameStarting();
    if (menu) menu->clearFocus();
    efxHide();
    MessagePost::afterFrames<ACTION_NEW_GAME>(kNewGameFrames);
}

void GUIGame::onNewGame() {
    newGame();
    if (g_logic->isResumedGame()) {
        Toast::makeToast(ScreenText::get("RESUMED", "Your game is back where you left it."), kToastSeconds,
                         kToastCentre);
        if (g_logic->isHintLocked() && g_logic->getSecondLockHint() > 0) hud.lockHint(g_logic->getSecondLockHint());
    }
    if (menu) menu->showHowToPlayOnDeal();
    if (g_logic->isFullBoard() && AdMobHandler::isAvailable(AdMobHandler::kBanner))
        AdMobHandler::hide(AdMobHandler::kBanner);
}

void GUIGame::onBackToMenu() {
    MessagePost::afterSeconds<GUI_SHOW_VIDEO_AD>(0.0f);
    cleanPiece();
    hud.resetTimeBar();
    efxShow();
    hud.showMenuProgress();
    hud.updateCounters();
}

void GUIGame::onShowLevelScore() { hud.showMenuProgress(); }

void GUIGame::onHideSetting() { closeSetting(); }

void GUIGame::onPieceChosen(const MessagePayload<int>& cell) {
    const int cellId = cell ? *cell : -1;
    QLOG("chose Piece in cell %d", cellId);
    board.select(cellId);
    playEffect("sound/select-unit.mp3");
}

void GUIGame::onPairMatched(const MessagePayload<Move>& path) {
    displayPath(cellsOf(path));
    MessagePost::afterSeconds<GUI_AFTER_MATCH>(kAfterMatchSeconds);
    playEffect("sound/right-unit.mp3");
}

void GUIGame::onUnselect(const MessagePayload<Move>& cells) {
    board.unselect(cellsOf(cells));
    playEffect("sound/wrong-unit.mp3");
}

void GUIGame::onAfterMatch() {
    updateScore(g_logic->getScore());
    updateBoard();
    MessagePost::afterFrames<ACTION_CHECK_BOARD>(0);
}

void GUIGame::onBoardRefreshed() {
    QLOG("graphic refresh board");
    updateBoard();
    hud.updateCounters();
    Toast::makeToast(ScreenText::get("BOARD_REFRESHED", "No moves left, the board was shuffled!"), kToastSeconds,
                     kToastCentre);
}

// The player's own shuffle: the controls show the new board, the re-deal it spent shows here.
void GUIGame::onBoardShuffled() { hud.updateCounters(); }

void GUIGame::onShowHint(const MessagePayload<Move>& path) {
    MessagePost::afterSeconds<GUI_SHOW_VIDEO_AD>(0.0f);
    lockHint();
    hud.updateCounters();
    const std::vector<int> cells = cellsOf(path);
    if (cells.size() < 2) return;
    board.select(cells.front());
    board.select(cells.back());
    if (!g_logic->getShownHint().empty()) board.showHintPath(cells);
}

void GUIGame::onHintCountdown() { hud.showHintCountdown(); }

void GUIGame::onHintUnlocked() { stopHintTime(); }

void GUIGame::onTimeOut() { MessagePost::afterFrames<ACTION_SAVE_GAME>(0); }

// The level shown changes when the next game starts; the score takes in the time bonus now, so
// the bar agrees with the result panel's total.
void GUIGame::onLevelClear() {
    updateScore(g_logic->getScore());
    MessagePost::afterFrames<ACTION_SAVE_GAME>(0);
    playEffect("sound/level-clear.mp3");
}

void GUIGame::onGameSaved() {
    QLOG("add action show fullscreen");
    MessagePost::afterSeconds<GUI_SHOW_FULLSCREEN_AD>(1.0f);
    MessagePost::afterFrames<GUI_SHOW_RESULT>(0);
}

void GUIGame::onShowResult() {
    g_layerMgr->showResult();
    if (g_logic->takeNameQuestion()) NameQuestion::ask();
}

// The pictures change in place; a chosen piece stays marked.
void GUIGame::onTileSetChanged() {
    updateBoard();
    for (int cellId : g_logic->getChosenCells()) board.select(cellId);
}

void GUIGame::onLanguageChanged() {
    hud.showMenuProgress();
    hud.updateCounters();
}
