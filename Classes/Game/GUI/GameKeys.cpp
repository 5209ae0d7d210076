/*
 * Sorts each key event by game state: an idle game hands it to the menu, a running one to the play
 * keys, and any other state drops it. The play keys change no rules themselves: they press the
 * screen's own pause and hint buttons, post a message for the rules, or ask the board to mark a
 * picture.
 */
#include "Game/GUI/GameKeys.h"

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessagePost.h"
#include "Game/GUI/GUIGame.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "engine/ui/Button.h"

using Key = engine::EventKeyboard::KeyCode;

void GameKeys::onKey(Key key, engine::Event* event) {
    if (!g_logic || screen.isCovered()) return;
    const int state = g_logic->getGameState();
    if (state == IDLE) {
        if (GameMenu* menu = screen.getMenu()) menu->onKey(key);
        return;
    }
    if (state == PLAYING) onPlayKey(key, event);
}

void GameKeys::onPlayKey(Key key, engine::Event* event) {
    engine::Button* pauseButton = screen.getPauseButton();
    // With the pause button missing or disabled, P and Space match no later branch and do nothing.
    if ((key == Key::KEY_P || key == Key::KEY_SPACE) && pauseButton && pauseButton->isEnabled())
        screen.onButtonRelease(pauseButton, GUIGame::kPauseTag);
    else if (key == Key::KEY_H)
        screen.onButtonRelease(screen.getHintButton(), GUIGame::kHintTag);
    else if (key == Key::KEY_F5)
        MessagePost::afterFrames<ACTION_RESTART_LEVEL>(0);
    else if (key == Key::KEY_N)
        MessagePost::afterFrames<ACTION_NEW_BOARD>(0);
    else if (key == Key::KEY_SECONDARY_CLICK)
        onRightClick(event);
}

// Nothing is taken back while a move, a hint or a redraw is still on its way.
void GameKeys::onRightClick(engine::Event* event) {
    if (g_logic->hasChosePiece() && g_handlerMsg && g_handlerMsg->getCurMsgId() == -1)
        MessagePost::afterFrames<ACTION_CANCEL_CHOICE>(0);
    else if (g_logic->getChosenCells().empty())
        markPictureUnder(event);
}

void GameKeys::markPictureUnder(engine::Event* event) {
    // The right click arrives as a keyboard event too; one without a location marks nothing. Its
    // point is turned into the screen's space before the board looks it up.
    const auto* click = dynamic_cast<engine::EventKeyboard*>(event);
    if (click && click->hasLocation())
        screen.getBoard().markPictureAt(screen.convertToNodeSpace(click->getLocation()));
}
