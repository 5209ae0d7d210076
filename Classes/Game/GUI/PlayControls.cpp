#include "Game/GUI/PlayControls.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BaseMessage/HandlerMessage.h"
#include "Common/Toast.h"
#include "Engine/Adverts/AdMobHandler.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/BoardView.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/ScreenWidgets.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kButtonWidth = 140.0f;
constexpr float kButtonHeight = 48.0f;
constexpr float kEdgeMargin = 14.0f;
constexpr float kToastSeconds = 1.5f;
constexpr int kDisabledOpacity = 110;
constexpr const char* kHintQuestion = "If you use this function, an advertisement will appear. Do you agree?";

bool playing() { return g_logic && g_logic->getGameState() == PLAYING; }
// Nothing is chosen or taken back while a move, a hint or a redraw is on its way.
bool settled() { return g_handlerMsg && g_handlerMsg->getCurMsgId() == -1; }

}  // namespace

PlayControls* PlayControls::create(GUIGame* game) {
    auto* controls = new PlayControls();
    return engine::autoreleaseIfInitialised(controls, controls->init(game));
}

bool PlayControls::init(GUIGame* screen) {
    if (!engine::Node::init() || !screen) return false;
    game = screen;
    shuffleButton = makeButton(&PlayControls::shuffle);
    undoButton = makeButton(&PlayControls::undo);
    enableKeys();
    scheduleUpdate();
    update(0.0f);
    return true;
}

engine::Button* PlayControls::makeButton(void (PlayControls::*onClick)()) {
    engine::Button* button = ScreenWidgets::textButton(kButtonWidth);
    if (!button) return nullptr;
    button->addClickEventListener([this, onClick](engine::Ref*) { (this->*onClick)(); });
    addChild(button);
    return button;
}

// The bottom left corner of the screen, side by side; the menu's switches stand in the right one.
// A board reaching down into that band has them stacked in the free column left of it instead,
// drawn narrower when the column is.
void PlayControls::placeButtons() {
    if (!g_logic) return;
    const engine::Rect board = game->getBoard().innerRect();
    const float rowTop = kEdgeMargin + kButtonHeight;
    const float rowRight = 2 * (kEdgeMargin + kButtonWidth);
    const bool rowIsClear = board.getMinY() >= rowTop + kEdgeMargin || board.getMinX() >= rowRight + kEdgeMargin;
    if (rowIsClear) {
        placeButton(undoButton, {kEdgeMargin + kButtonWidth, 0}, 1.0f);
        placeButton(shuffleButton, {0, 0}, 1.0f);
        return;
    }
    const float column = board.getMinX() - 2 * kEdgeMargin;
    const float scale = std::clamp(column / kButtonWidth, 0.0f, 1.0f);
    placeButton(undoButton, {0, 0}, scale);
    placeButton(shuffleButton, {0, (kButtonHeight + kEdgeMargin) * scale}, scale);
}

// Places a button by its lower left corner, measured from the screen's margins.
void PlayControls::placeButton(engine::Button* button, const engine::Vec2& corner, float scale) {
    if (!button) return;
    button->setScale(scale);
    button->setPosition(kEdgeMargin + corner.x + kButtonWidth * scale / 2,
                        kEdgeMargin + corner.y + kButtonHeight * scale / 2);
}

void PlayControls::enableKeys() {
    auto* listener = engine::EventListenerKeyboard::create();
    using Key = engine::EventKeyboard::KeyCode;
    // Ctrl+Z counts when it goes down: the control key may be let go before the Z comes up.
    listener->onKeyPressed = [this](Key key, engine::Event*) {
        if (key == Key::KEY_UNDO) onKey(key);
    };
    listener->onKeyReleased = [this](Key key, engine::Event*) {
        if (key != Key::KEY_UNDO) onKey(key);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PlayControls::onKey(engine::EventKeyboard::KeyCode key) {
    using Key = engine::EventKeyboard::KeyCode;
    // Keys belong to a panel or dialog lying over the board.
    if (!playing() || game->isCovered()) return;
    switch (key) {
        case Key::KEY_LEFT_ARROW: game->getBoard().moveCursor(0, -1); break;
        case Key::KEY_RIGHT_ARROW: game->getBoard().moveCursor(0, 1); break;
        case Key::KEY_UP_ARROW: game->getBoard().moveCursor(-1, 0); break;
        case Key::KEY_DOWN_ARROW: game->getBoard().moveCursor(1, 0); break;
        case Key::KEY_ENTER: chooseAtCursor(); break;
        case Key::KEY_S: shuffle(); break;
        case Key::KEY_U:
        case Key::KEY_UNDO: undo(); break;
        default: break;
    }
}

void PlayControls::chooseAtCursor() {
    const int cursorCell = game->getBoard().getCursorCell();
    if (cursorCell < 0 || !settled() || g_logic->getPiece(cursorCell) < 1) return;
    MessagePost::afterFrames<ACTION_CHOOSE_PIECE>(0, cursorCell);
}

void PlayControls::askForHint() {
    // The question is only asked when an advertisement can really appear.
    if (!g_userInfo->adNoticeShown && AdMobHandler::isAvailable(AdMobHandler::kVideo)) {
        g_userInfo->adNoticeShown = true;
        g_layerMgr->showDialogBox(ScreenText::get("HINT_AD", kHintQuestion), [] {
            if (playing()) MessagePost::afterFrames<ACTION_HINT>(0);
        });
        return;
    }
    if (playing() && g_logic->isHintLocked() && g_logic->getSecondLockHint() > 0) showHintRest();
    if (playing()) MessagePost::afterFrames<ACTION_HINT>(0);
}

// The bulb's clock says it too; the words say what the clock means.
void PlayControls::showHintRest() {
    std::string text = ScreenText::get("NEXT_HINT_IN", "Next hint in %d s");
    const std::string seconds = ScreenText::number(g_logic->getSecondLockHint());
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, seconds);
    else
        text += " " + seconds;
    hintRestToast = Toast::makeToast(text, kToastSeconds, 0);
}

// The words belong to the board: a panel opened over it while they show takes them away.
void PlayControls::dropHintRestUnderPanel() {
    if (!hintRestToast) return;
    if (!hintRestToast->getParent()) {
        hintRestToast = nullptr;
        return;
    }
    if (!game->isCovered() && !game->isSettingShown()) return;
    hintRestToast->removeFromParent();
    hintRestToast = nullptr;
}

void PlayControls::shuffle() {
    if (playing() && settled()) MessagePost::afterFrames<ACTION_SHUFFLE>(0);
}

void PlayControls::undo() {
    if (playing() && settled()) MessagePost::afterFrames<ACTION_UNDO>(0);
}

void PlayControls::onMessage(int id) {
    if (id == GUI_MOVE_UNDONE) showBoardAgain();
    if (id == GUI_BOARD_SHUFFLED) {
        game->getBoard().shuffleIn();
        game->updateScore(g_logic->getScore());
    }
    if (id == GUI_NO_SHUFFLE_LEFT)
        Toast::makeToast(ScreenText::get("NO_SHUFFLE_LEFT", "No re-deals left!"), kToastSeconds, 0);
    if (id == GUI_NEW_GAME) game->getBoard().resetCursor();
}

void PlayControls::showBoardAgain() {
    game->getBoard().showAgain();
    game->updateScore(g_logic->getScore());
}

// The titles follow the player's language.
void PlayControls::refreshTitles() {
    ScreenWidgets::setTitle(shuffleButton, "SHUFFLE", "Shuffle");
    ScreenWidgets::setTitle(undoButton, "UNDO", "Undo");
}

void PlayControls::update(float) {
    refreshTitles();
    // Each new board may have another size (level mode changes it from level to level).
    placeButtons();
    dropHintRestUnderPanel();
    const bool inGame = playing() || (g_logic && g_logic->getGameState() == PAUSED);
    if (shuffleButton) shuffleButton->setVisible(inGame);
    if (undoButton) {
        undoButton->setVisible(inGame);
        const bool canUndo = g_logic && g_logic->getUndoSteps() > 0;
        undoButton->setEnabled(canUndo);
        undoButton->setOpacity(canUndo ? 255 : kDisabledOpacity);
    }
    game->getBoard().showCursor(playing());
}
