#include "Game/GUI/SettingPause.h"

#include "Engine/GameClient.h"
#include "Engine/MessagePost.h"
#include "Game/GUI/BoardView.h"
#include "Game/GUI/SettingDrop.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"

// A game being played or paused is a game. Idle with no views on the board is the menu; any other
// state, or idle with the board still shown under the result panel, is a game that has ended.
SettingPause::Phase SettingPause::phase() const {
    const int state = g_logic ? g_logic->getGameState() : IDLE;
    if (state == PLAYING || state == PAUSED) return Phase::Game;
    return state == IDLE && board.getPieces().empty() ? Phase::Menu : Phase::Ended;
}

void SettingPause::toggle(bool screenCovered) {
    if (drop.isShown()) {
        close(screenCovered);
        return;
    }
    drop.showSetting();
    openedIn = phase();
    if (g_logic && g_logic->getGameState() == PLAYING) {
        MessagePost::afterSeconds<ACTION_PAUSE>(0.0f);
        pausedGame = true;
    }
}

void SettingPause::close(bool screenCovered) {
    drop.close();
    if (!pausedGame) return;
    pausedGame = false;
    if (!screenCovered && phase() == Phase::Game) MessagePost::afterSeconds<ACTION_RESUME>(0.0f);
}

void SettingPause::watch(bool screenCovered) {
    if (drop.isShown() && (screenCovered || phase() != openedIn)) close(screenCovered);
}
