/*
 * Asks for the player's name, suggesting the one the table holds now, and stores the answer.
 */
#include "Game/GUI/NameQuestion.h"

#include <string>

#include "Engine/GUI/LayerMgr.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Game/Logic/ScoreTable.h"

void NameQuestion::ask() {
    ScoreTable table;
    table.load();
    g_layerMgr->showNameQuestion(ScreenText::get("PLAYER_NAME_ASK", "Your result made the score table! Your name:"),
                                 table.playerName(), [](const std::string& name) {
                                     // The callback captures nothing, since the table above ends
                                     // with ask; it loads its own before setting the name.
                                     ScoreTable named;
                                     named.load();
                                     named.setPlayerName(name, true);
                                 });
}
