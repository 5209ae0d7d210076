#include "Game/GUI/GUITop.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/PlayServices/LocalLeaderboard.h"
#include "Engine/User/LastModeStore.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/ScoreTablePanel.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/PlayStatistics.h"
#include "Game/Logic/ScoreTable.h"
#include "Utils/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kFogOpacity = 150;

void setText(engine::Text* label, const std::string& text) {
    if (label) label->setString(text);
}

// The width of the text's widest line at the size, in the label's font.
float widestLine(const engine::Text& label, float fontSize) {
    float widest = 0;
    std::istringstream lines(label.getString());
    for (std::string line; std::getline(lines, line);)
        if (engine::Label* probe = engine::Label::createWithTTF(line, label.getFontName(), fontSize))
            widest = std::max(widest, probe->getContentSize().width);
    return widest;
}

// A column's text at its size, or smaller where a line would not fit on one line: a line that
// broke in two would push the last line out of the column.
void fitLinesToColumn(engine::Text* label, float fontSize, float room) {
    if (!label || fontSize <= 0) return;
    const float width = label->getContentSize().width - room;
    const float widest = widestLine(*label, fontSize);
    label->setFontSize(widest > width && width > 0 ? std::floor(fontSize * width / widest) : fontSize);
}

// The found flag decides, not the number: a stored best of 0 prints as 0, while a missing one
// prints the "no score yet" text.
std::string bestLine(const std::string& key, const std::string& english, const LocalLeaderboard::Best& best) {
    return ScreenText::get(key, english) +
           (best.found ? ScreenText::number(best.score) : ScreenText::get("NO_SCORE_YET", "no score yet"));
}

// The mode's games of both kinds, as the statistics count them: a game left early is one too.
int gamesPlayed(int mode) {
    if (!g_logic) return 0;
    const PlayStatistics& statistics = g_logic->getStatistics();
    return statistics.get(mode, false).played + statistics.get(mode, true).played;
}

// The best result in the mode's score tables (classic keeps one per board size), or -1.
long bestTableScore(int mode) {
    ScoreTable scores;
    scores.load();
    long best = -1;
    for (int table = 0; table < ScoreTable::kTables; ++table) {
        if ((table == ScoreTable::kLevelMode) != (mode == 1)) continue;
        for (const ScoreTable::Entry& entry : scores.entries(table)) best = std::max(best, entry.score);
    }
    return best;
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
    if (classicBody) bodyFontSize = classicBody->getFontSize();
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
    // The columns' best scores come from the tables: emptied, they say so at once.
    scoreTable->setOnCleared([this] { localization(); });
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
        // Other keys return before stopPropagation, so they still reach later listeners.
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
    fitLinesToColumn(classicBody, bodyFontSize, kBodyLineRoom);
    fitLinesToColumn(levelBody, bodyFontSize, kBodyLineRoom);
}

std::string GUITop::standings(int mode) {
    if (!g_userInfo) return "";
    const int played = gamesPlayed(mode);
    const int level = g_userInfo->getLevel(mode);
    const long best = bestTableScore(mode);
    const LocalLeaderboard::Standings board = LocalLeaderboard::standings(mode);
    if (played == 0 && level <= 1 && g_userInfo->getScore(mode) <= 0 && best < 0 && !board.allTime.found)
        return ScreenText::get("NOT_PLAYED", "Not played yet");
    // The level to play now (one past the last cleared), and the best game of the score table.
    const std::string bestScore =
        best >= 0 ? ScreenText::number(best) : ScreenText::get("NO_SCORE_YET", "no score yet");
    return ScreenText::get("GAMES_PLAYED", "Games played: ") + ScreenText::number(played) + "\n" +
           ScreenText::get("CURRENT_LEVEL", "Current level: ") + ScreenText::number(std::max(level, 1)) + "\n" +
           ScreenText::get("BEST_SCORE", "Best score: ") + bestScore + "\n\n" + leaderboardLines(board);
}

// If either the panel or the room is null, nothing is added and the caller gets no sign of it.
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

// The flag is not reset, so hideGUI runs once per instance even if Enter and the button arrive
// together.
void GUITop::close() {
    if (closing) return;
    closing = true;
    hideGUI();
}
