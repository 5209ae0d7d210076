#include "Game/GUI/PlayControls.h"

#include <memory>
#include <string>
#include <vector>

#include "BaseMessage/HandlerMessage.h"
#include "Common/Toast.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/GUIHowToPlay.h"
#include "Game/GUI/StatisticsPanel.h"
#include "Game/Logic/BoardCursor.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kButtonImage = "res/Common/9patch.png";
constexpr float kButtonWidth = 140.0f;
constexpr float kWideButtonWidth = 270.0f;
constexpr float kButtonHeight = 48.0f;
constexpr float kButtonFontSize = 21.0f;
constexpr float kEdgeMargin = 14.0f;
constexpr float kToastSeconds = 1.5f;
constexpr int kDisabledOpacity = 110;

bool playing() { return g_logic && g_logic->getGameState() == PLAYING; }
bool idle() { return g_logic && g_logic->getGameState() == IDLE; }
// Nothing is chosen or taken back while a move, a hint or a redraw is on its way.
bool settled() { return g_handlerMsg && g_handlerMsg->getCurMsgId() == -1; }

void sendAction(int id, std::shared_ptr<void> payload = nullptr) {
    if (g_handlerMsg) g_handlerMsg->addMessageByFrame(id, 0, std::move(payload));
}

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
    relaxedButton = makeButton(&PlayControls::toggleRelaxed);
    statisticsButton = makeButton(&PlayControls::toggleStatistics);
    dealsButton = makeButton(&PlayControls::toggleUnsolvableDeals);
    howToPlayButton = makeButton(&PlayControls::showHowToPlay);
    if (dealsButton) dealsButton->setContentSize({kWideButtonWidth, kButtonHeight});
    cursor = engine::DrawNode::create(4.0f);
    addChild(cursor);
    placeButtons();
    enableKeys();
    scheduleUpdate();
    update(0.0f);
    return true;
}

engine::Button* PlayControls::makeButton(void (PlayControls::*onClick)()) {
    engine::Button* button = engine::Button::create(kButtonImage);
    if (!button) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize({kButtonWidth, kButtonHeight});
    button->setTitleFontName(Toast::kFont);
    button->setTitleFontSize(kButtonFontSize);
    button->setPressedActionEnabled(true);
    button->addClickEventListener([this, onClick](engine::Ref*) { (this->*onClick)(); });
    addChild(button);
    return button;
}

// Bottom corners of the screen: the game's pair left, the menu's pair right.
void PlayControls::placeButtons() {
    const engine::Size size = game->getContentSize();
    const float y = kEdgeMargin + kButtonHeight / 2;
    const float left = kEdgeMargin + kButtonWidth / 2;
    const float right = size.width - kEdgeMargin - kButtonWidth / 2;
    if (shuffleButton) shuffleButton->setPosition(left, y);
    if (undoButton) undoButton->setPosition(left + kButtonWidth + kEdgeMargin, y);
    // The menu's corner: shuffle stands there only during a game.
    if (howToPlayButton) howToPlayButton->setPosition(left, y);
    if (relaxedButton) relaxedButton->setPosition(right, y);
    if (statisticsButton) statisticsButton->setPosition(right - kButtonWidth - kEdgeMargin, y);
    const float statisticsLeft = right - kButtonWidth - kEdgeMargin - kButtonWidth / 2;
    if (dealsButton) dealsButton->setPosition(statisticsLeft - kEdgeMargin - kWideButtonWidth / 2, y);
}

void PlayControls::enableKeys() {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event*) { onKey(key); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PlayControls::onKey(engine::EventKeyboard::KeyCode key) {
    using Key = engine::EventKeyboard::KeyCode;
    // Keys belong to a panel or dialog lying over the board.
    if (!playing() || game->isCovered()) return;
    switch (key) {
        case Key::KEY_LEFT_ARROW: moveCursor(0, -1); break;
        case Key::KEY_RIGHT_ARROW: moveCursor(0, 1); break;
        case Key::KEY_UP_ARROW: moveCursor(-1, 0); break;
        case Key::KEY_DOWN_ARROW: moveCursor(1, 0); break;
        case Key::KEY_ENTER: chooseAtCursor(); break;
        case Key::KEY_S: shuffle(); break;
        case Key::KEY_U:
        case Key::KEY_UNDO: undo(); break;
        default: break;
    }
}

// The first arrow only brings the cursor up, on the first piece.
void PlayControls::moveCursor(int dRow, int dCol) {
    const std::vector<int>& board = *g_logic->getBoard();
    const int* size = g_logic->getBoardSize();
    if (cursorCell < 0)
        cursorCell = BoardCursor::firstPiece(board);
    else
        cursorCell = BoardCursor::step(board, size[0], size[1], cursorCell, dRow, dCol);
    drawCursor();
}

void PlayControls::chooseAtCursor() {
    if (cursorCell < 0 || !settled() || g_logic->getPiece(cursorCell) < 1) return;
    sendAction(ACTION_CHOOSE_PIECE, std::make_shared<int>(cursorCell));
}

bool PlayControls::isCursorShown() const { return cursor && cursor->isVisible() && cursorCell >= 0; }

void PlayControls::drawCursor() {
    if (!cursor) return;
    cursor->clear();
    if (cursorCell < 0) return;
    const engine::Vec2 centre = game->cellPosition(cursorCell);
    const engine::Vec2 half(GUIGame::kCellWidth / 2, GUIGame::kCellHeight / 2);
    cursor->drawRect(centre - half, centre + half, engine::Color4F(1.0f, 0.9f, 0.1f, 1.0f));
}

void PlayControls::shuffle() {
    if (playing() && settled()) sendAction(ACTION_SHUFFLE);
}

void PlayControls::undo() {
    if (playing() && settled()) sendAction(ACTION_UNDO);
}

void PlayControls::toggleRelaxed() {
    if (idle()) sendAction(ACTION_SET_RELAXED, std::make_shared<int>(g_logic->isRelaxedSetting() ? 0 : 1));
}

void PlayControls::showHowToPlay() {
    if (idle() && !game->isCovered()) GUIHowToPlay::showOver(game, {});
}

void PlayControls::toggleUnsolvableDeals() {
    if (idle()) sendAction(ACTION_SET_UNSOLVABLE_DEALS, std::make_shared<int>(g_logic->hasSolvableDeals() ? 1 : 0));
}

// The panel covers the button that opened it; its own close button, the back key or a new game
// close it.
void PlayControls::toggleStatistics() {
    if (statisticsPanel) {
        closeStatistics();
        return;
    }
    statisticsPanel = StatisticsPanel::create(1, [this] { statisticsPanel = nullptr; });
    if (!statisticsPanel) return;
    const engine::Size size = game->getContentSize();
    statisticsPanel->setPosition(size.width / 2, size.height / 2);
    addChild(statisticsPanel);
}

void PlayControls::closeStatistics() {
    if (statisticsPanel) statisticsPanel->close();
}

void PlayControls::onMessage(int id) {
    if (id == GUI_MOVE_UNDONE || id == GUI_BOARD_SHUFFLED) showBoardAgain();
    if (id == GUI_NO_SHUFFLE_LEFT)
        Toast::makeToast(ScreenText::get("NO_SHUFFLE_LEFT", "No re-deals left!"), kToastSeconds, 0);
    if (id == GUI_NEW_GAME) {
        cursorCell = -1;
        drawCursor();
    }
}

// The board's views only ever lose pieces in play; an undo brings pieces back onto cells
// whose views were hidden.
void PlayControls::showBoardAgain() {
    game->updateBoard();
    const std::vector<Piece*>& pieces = game->getPieces();
    for (size_t cellId = 0; cellId < pieces.size(); ++cellId) {
        pieces[cellId]->unselect();
        if (g_logic->getPiece(static_cast<int>(cellId)) >= 1) pieces[cellId]->setVisible(true);
    }
    game->updateScore(g_logic->getScore());
}

// The titles follow the player's language and the relaxed setting.
void PlayControls::refreshTitles() {
    const auto title = [](engine::Button* button, const char* key, const char* english) {
        if (!button) return;
        const std::string text = ScreenText::get(key, english);
        if (button->getTitleText() != text) button->setTitleText(text);
    };
    title(shuffleButton, "SHUFFLE", "Shuffle");
    title(undoButton, "UNDO", "Undo");
    title(statisticsButton, "STATS_TITLE", "Statistics");
    title(howToPlayButton, "HOW_TO_PLAY_BUTTON", "How to play");
    if (g_logic && g_logic->hasSolvableDeals())
        title(dealsButton, "SOLVABLE_ONLY_ON", "Solvable deals only: on");
    else
        title(dealsButton, "SOLVABLE_ONLY_OFF", "Solvable deals only: off");
    if (g_logic && g_logic->isRelaxedSetting())
        title(relaxedButton, "RELAXED_ON", "Relaxed: on");
    else
        title(relaxedButton, "RELAXED_OFF", "Relaxed: off");
}

void PlayControls::update(float) {
    refreshTitles();
    const bool inGame = playing() || (g_logic && g_logic->getGameState() == PAUSED);
    if (shuffleButton) shuffleButton->setVisible(inGame);
    if (undoButton) {
        undoButton->setVisible(inGame);
        const bool canUndo = g_logic && g_logic->getUndoSteps() > 0;
        undoButton->setEnabled(canUndo);
        undoButton->setOpacity(canUndo ? 255 : kDisabledOpacity);
    }
    // The menu's switches stand on the menu itself, not under a panel or the result of a game.
    const bool onMenu = idle() && !game->isCovered();
    if (relaxedButton) relaxedButton->setVisible(onMenu);
    if (statisticsButton) statisticsButton->setVisible(onMenu);
    if (howToPlayButton) howToPlayButton->setVisible(onMenu);
    if (dealsButton) dealsButton->setVisible(onMenu);
    if (!onMenu) closeStatistics();
    if (cursor) cursor->setVisible(playing());
}
