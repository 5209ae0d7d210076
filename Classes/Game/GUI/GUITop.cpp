#include "Game/GUI/GUITop.h"

#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/PlayServices/LocalLeaderboard.h"
#include "Engine/User/LastModeStore.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/ScoreTablePanel.h"
#include "Game/Logic/GameLogic.h"
#include "Utils/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kFogOpacity = 150;

void setText(engine::Text* label, const std::string& text) {
    if (label) label->setString(text);
}

std::string bestLine(const std::string& key, const std::string& english, const LocalLeaderboard::Best& best) {
    return ScreenText::get(key, english) +
           (best.found ? ScreenText::number(best.score) : ScreenText::get("NO_SCORE_YET", "no score yet"));
}

std::string leaderboardLines(const LocalLeaderboard::Standings& board) {
    return ScreenText::get("LEADERBOARD", "Leaderboard") + "\n" +
           bestLine("SCORE_ALL_TIME", "All time: ", board.allTime) + "\n" +
           bestLine("SCORE_WEEK", "This week: ", board.week) + "\n" + bestLine("SCORE_TODAY", "Today: ", board.today);
}
}  // namespace

GUITop* GUITop::create(int layerId, const std::string& screenFile) {
    auto* layer = new GUITop();
    return engine::autoreleaseIfInitialised(layer, layer->init(layerId, screenFile));
}

void GUITop::initGUI() {
    engine::Node* background = getControl("imgBG");
    classicBody = getLabel("txtClassicBody", background);
    levelBody = getLabel("txtLevelBody", background);
    panelRoom = getControl("nodPanels", background);
    addScoreTable(background);
    enableKeyBack();
    enableCloseKey();
    enableFog(true, kFogOpacity, [] {});
    showGUI();
}

// Beside the panel, on the right, a framed panel of the same size; it opens on the table of the
// mode and board last chosen. The close button moves to the same corner of it, the screen's top
// right, and stays above it.
void GUITop::addScoreTable(engine::Node* background) {
    if (!background) return;
    const int lastMode = LastModeStore::load();
    const int boardSize = g_logic ? g_logic->getBoardSizeSetting() : BoardSize::kMedium;
    const int table = ScoreTable::tableOf(lastMode == 1 ? 1 : 0, boardSize);
    scoreTable = ScoreTablePanel::create(table);
    if (!scoreTable) return;
    const engine::Size& size = background->getContentSize();
    const engine::Vec2 shift(size.width + kScoreTableGap, 0);
    scoreTable->setPosition(shift.x, (size.height - ScoreTablePanel::kHeight) / 2);
    background->addChild(scoreTable);
    if (engine::Node* closeButton = getButton(kCloseTag, background)) {
        closeButton->setPosition(closeButton->getPosition() + shift);
        closeButton->setLocalZOrder(1);
    }
}

void GUITop::enableCloseKey() {
    listenToKeys([this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        if (key != engine::EventKeyboard::KeyCode::KEY_ENTER) return;
        close();
        // The menu under the list must not start a mode with the same key.
        if (event) event->stopPropagation();
    });
}

void GUITop::localization() {
    engine::Node* background = getControl("imgBG");
    setText(getLabel("txtTitle", getControl("imgTitle", background)), ScreenText::get("TOP_TITLE", "Top"));
    setText(getLabel("txtClassic", background), ScreenText::get("MODE_CLASSIC", "Classic mode"));
    setText(getLabel("txtLevel", background), ScreenText::get("MODE_LEVEL", "Level mode"));
    setText(classicBody, standings(0));
    setText(levelBody, standings(1));
}

std::string GUITop::standings(int mode) {
    if (!g_userInfo) return "";
    const int score = g_userInfo->getScore(mode);
    const int level = g_userInfo->getLevel(mode);
    const LocalLeaderboard::Standings board = LocalLeaderboard::standings(mode);
    if (score <= 0 && level <= 1 && !board.allTime.found) return ScreenText::get("NOT_PLAYED", "Not played yet");
    return ScreenText::get("BEST_LEVEL", "Best level: ") + ScreenText::number(level) + "\n" +
           ScreenText::get("BEST_SCORE", "Best score: ") + ScreenText::number(score) + "\n\n" + leaderboardLines(board);
}

void GUITop::addPanel(engine::Node* panel) {
    if (panel && panelRoom) panelRoom->addChild(panel);
}

void GUITop::onButtonRelease(engine::Ref*, int tag) {
    if (tag == kCloseTag) close();
}

void GUITop::onBackKeyPress() {
    QLOG("GUITop Back key");
    close();
}

void GUITop::close() {
    if (closing) return;
    closing = true;
    hideGUI();
}
