/*
 * Plays the game through its menu, settings, pause and help screens, and checks what the choices
 * made there do at once and what survives a restart of the program. The steps go in as touches,
 * keys or posted messages; the tests then run frames until the state wanted is reached and compare
 * the rules in g_logic with the nodes on screen. A shutDown followed by launch stands for the
 * restart, with the writable folder carrying choices and games across. Node pointers taken before
 * a restart are not used after it.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/User/HowToPlayStore.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/BoardView.h"
#include "Game/GUI/GUIHowToPlay.h"
#include "Game/GUI/GameMenu.h"
#include "Game/GUI/GUIPause.h"
#include "Game/GUI/GUISetting.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/PlayControls.h"
#include "Game/GUI/ShiftIcon.h"
#include "Game/GUI/TileSet.h"
#include "Game/Logic/BoardSize.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/DrawNode.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using OptionsTest = GameScreenFixture;
using Key = engine::EventKeyboard::KeyCode;

// One entry for each piece view, in the views' order, with -1 for a hidden one. Comparing the
// result with boardPictures() shows whether the screen agrees with the rules, as a missing, extra
// or wrong picture makes the vectors differ.
std::vector<int> shownPictures(GUIGame* game) {
    std::vector<int> pictures;
    for (Piece* piece : game->getPieces()) pictures.push_back(piece->isVisible() ? piece->getPieceId() : -1);
    return pictures;
}

// The same form taken from the rules: values below 1 become -1, so cells holding 3, 0, 5 give 3,
// -1, 5, which matches views showing 3, hidden, 5.
std::vector<int> boardPictures() {
    std::vector<int> pictures;
    for (int value : *g_logic->getBoard()) pictures.push_back(value >= 1 ? value : -1);
    return pictures;
}

// What the screens must say in one language; languageGame is the number stored in the player's
// document.
struct LanguageTexts {
    int languageGame;
    const char* shortName;
    const char* classic;
    const char* level;
    const char* restart;
};

TEST_F(OptionsTest, LanguageButtonSwitchesEveryScreenAtOnceAndIsKeptInThePlayerDocument) {
    const LanguageTexts languages[] = {{0, "VI", "Cổ điển", "Màn: 1", "Chơi lại màn (F5)"},
                                       {1, "EN", "Classic", "Level: 1", "Restart (F5)"}};
    // Without the ad stand-ins, whose cards come and go on their own between the steps.
    adsOn = false;
    // Starts in English, so the first press of the language button gives Vietnamese and the
    // second, in the next pass, English again. The rows of the table must keep that order.
    relaunchInLanguage(1);
    for (const LanguageTexts& expected : languages) {
        SCOPED_TRACE(expected.shortName);
        tapWidget(game()->getSettingButton());
        seconds(0.6f);
        GUISetting* settings = game()->getSettingScreen();
        ASSERT_NE(settings->getLanguageButton(), nullptr);
        tapWidget(settings->getLanguageButton());
        seconds(0.6f);
        EXPECT_TRUE(game()->isSettingShown()) << "the panel stays down for the next change";
        EXPECT_EQ(g_userInfo->languageGame, expected.languageGame);
        // The document is searched as text for the key and its number together, so the stored
        // value is checked apart from the one held in memory.
        EXPECT_NE(storedData().find("\"languageGame\":" + std::to_string(expected.languageGame)), std::string::npos);
        EXPECT_EQ(settings->getLanguageLabel()->getString(), expected.shortName);
        EXPECT_EQ(game()->getModeLabels().front()->getString(), expected.classic);
        EXPECT_EQ(game()->getLevelLabel()->getString(), expected.level);
        // Kept across a restart, and the screens opened later speak it too.
        shutDown();
        launch();
        EXPECT_EQ(g_userInfo->languageGame, expected.languageGame);
        EXPECT_EQ(game()->getModeLabels().front()->getString(), expected.classic);
        startMode(0);
        tapWidget(game()->getPauseButton());
        ASSERT_TRUE(runUntil([this] { return panelOn<GUIPause>(game()) != nullptr; }, 1.0f));
        seconds(0.6f);
        // The pause panel is made after the restart, so its text shows that a screen opened later
        // takes the stored language as well.
        auto* restart = dynamic_cast<engine::Text*>(panelOn<GUIPause>(game())->getControl("txtRestart"));
        ASSERT_NE(restart, nullptr);
        EXPECT_EQ(restart->getString(), expected.restart);
        tapWidget(panelOn<GUIPause>(game())->getButton(GUIPause::kMenuTag));
        // Back to the menu before the next pass, which opens the settings from there and reads the
        // menu's labels again.
        ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == IDLE; }));
        seconds(1);
    }
}

TEST_F(OptionsTest, F5AndThePausePanelRestartTheLevelOnItsBoardAndNDealsANewOne) {
    startMode(1);
    // Copied by value: the live board changes with the pairs played, and both restarts below are
    // measured against this first deal.
    const std::vector<int> dealt = *g_logic->getBoard();
    const int hints = g_logic->getNumHint();
    playPair();
    playPair();
    ASSERT_NE(*g_logic->getBoard(), dealt);

    key(Key::KEY_F5);
    ASSERT_TRUE(runUntil([&] { return *g_logic->getBoard() == dealt; }, 1.0f));
    seconds(1);
    // The second run before this lets the views catch up, as the rules return to the dealt board
    // first.
    EXPECT_EQ(shownPictures(game()), boardPictures());
    EXPECT_EQ(g_logic->getScore(), 0);
    EXPECT_EQ(g_logic->getNumHint(), hints);
    // The clock has run down for the second waited above, hence the start time less 1; the 0.2
    // allows for the frames spent until the restart was noticed.
    EXPECT_NEAR(g_logic->getGameTime(), g_logic->getLevelStart().gameTime - 1, 0.2f);

    playPair();
    tapWidget(game()->getPauseButton());
    ASSERT_TRUE(runUntil([this] { return panelOn<GUIPause>(game()) != nullptr; }, 1.0f));
    seconds(0.6f);
    tapWidget(panelOn<GUIPause>(game())->getButton(GUIPause::kRestartTag));
    // The board alone is not enough here: the game was paused by the panel, so play must have
    // resumed too.
    ASSERT_TRUE(runUntil([&] { return *g_logic->getBoard() == dealt && g_logic->getGameState() == PLAYING; }));
    seconds(1);
    EXPECT_EQ(panelOn<GUIPause>(game()), nullptr);
    EXPECT_EQ(shownPictures(game()), boardPictures());

    key(Key::KEY_N);
    // Watches the board kept for the level's start, not the one in play, because only a new deal
    // replaces the former while a matched pair changes the latter.
    ASSERT_TRUE(runUntil([&] { return g_logic->getLevelStart().board != dealt; }, 1.0f));
    seconds(1);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);
    EXPECT_EQ(g_logic->getLevel(), 1);
    EXPECT_EQ(shownPictures(game()), boardPictures());
}

TEST_F(OptionsTest, QuittingTheProgramMidLevelAndStartingAgainBringsTheSameGameBack) {
    startMode(0);
    playPair();
    playPair();
    // Lets the second pair's removal finish and the clock move on, so that the values noted next
    // are settled and differ from those of a fresh game.
    seconds(3);
    const std::vector<int> board = *g_logic->getBoard();
    const int score = g_logic->getScore();
    const float time = g_logic->getGameTime();
    shutDown();
    launch();
    startMode(0);
    // A new deal could not pass for the old game: the rules must report it as resumed, and the
    // board, score and clock must agree with the values noted before the shutdown.
    EXPECT_TRUE(g_logic->isResumedGame());
    EXPECT_EQ(*g_logic->getBoard(), board);
    EXPECT_EQ(g_logic->getScore(), score);
    EXPECT_EQ(game()->getScoreLabel()->getString(), std::to_string(score));
    // A whole second is allowed, since the clock may move on while the game is closed down and the
    // pieces land again.
    EXPECT_NEAR(g_logic->getGameTime(), time, 1.0f);
    EXPECT_EQ(shownPictures(game()), boardPictures());
}

// The help page lying on the game screen, or null while it is closed.
GUIHowToPlay* openPage(GUIGame* game) { return panelOn<GUIHowToPlay>(game); }

TEST_F(OptionsTest, HowToPlayOpensByItselfOverTheFirstGameOnlyWithTheClockStopped) {
    howToPlaySeen = false;
    // The fixture has already launched as a player who has seen the page, so the flag is changed
    // and the stored file removed before launching again.
    std::filesystem::remove(writable.path() / HowToPlayStore::kFileName);
    relaunchWithAds(false);
    // Taps the button itself instead of calling startMode, which waits for a game whose pieces
    // have landed, while here the page is to come up over it.
    tapWidget(game()->getClassicButton());
    ASSERT_TRUE(runUntil([this] { return openPage(game()) != nullptr; }));
    seconds(0.6f);
    GUIHowToPlay* page = openPage(game());
    EXPECT_EQ(g_logic->getGameState(), PAUSED);
    const float standing = g_logic->getGameTime();
    seconds(2);
    // Two seconds of frames must leave the clock exactly where it stood, so no tolerance for
    // passing time is given.
    EXPECT_FLOAT_EQ(g_logic->getGameTime(), standing);
    // The rule's example, the thirteen shifts each with its words, and the keys.
    EXPECT_GE(page->getExample()->getChildrenCount(), 11u);
    ASSERT_EQ(page->getShiftIcons().size(), static_cast<size_t>(GameLogic::kShiftKinds));
    ASSERT_EQ(page->getShiftCaptions().size(), static_cast<size_t>(GameLogic::kShiftKinds));
    for (int kind = 0; kind < GameLogic::kShiftKinds; ++kind) {
        EXPECT_EQ(page->getShiftIcons()[kind]->getKind(), kind);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix. Kinds count from 0 and captions from 1: kind 0 must begin with "1. ".
        EXPECT_EQ(page->getShiftCaptions()[kind]->getString().rfind(std::to_string(kind + 1) + ". ", 0), 0u);
    }
    auto* keys = dynamic_cast<engine::Text*>(page->getControl("txtKeys"));
    ASSERT_NE(keys, nullptr);
    for (const char* name : {"P, Space", "H:", "S:", "U, Ctrl+Z", "F5", "N:", "Enter", "Esc", "F11"})
        EXPECT_NE(keys->getString().find(name), std::string::npos) << name;

    key(Key::KEY_ENTER);
    seconds(0.6f);
    EXPECT_EQ(openPage(game()), nullptr);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);
    // Once: not over the next game, nor after a restart of the program.
    g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
    // The quit message is handled in later frames, so the restart waits until the rules are idle;
    // otherwise a game still in play would be there to come back.
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == IDLE; }));
    shutDown();
    launch();
    startMode(1);
    seconds(1);
    EXPECT_EQ(openPage(game()), nullptr);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);
}

TEST_F(OptionsTest, NoticeOnThePausePanelAndTheMenuButtonOpenHowToPlayInTheLanguageChosen) {
    adsOn = false;
    relaunchInLanguage(0);
    startMode(0);
    tapWidget(game()->getPauseButton());
    ASSERT_TRUE(runUntil([this] { return panelOn<GUIPause>(game()) != nullptr; }, 1.0f));
    seconds(0.6f);
    tapWidget(panelOn<GUIPause>(game())->getButton(GUIPause::kNoticeTag));
    // Waits for both changes, as the page has to take the pause panel's place rather than lie over
    // it.
    ASSERT_TRUE(runUntil([this] { return openPage(game()) != nullptr && panelOn<GUIPause>(game()) == nullptr; }));
    seconds(0.6f);
    auto* title = dynamic_cast<engine::Text*>(openPage(game())->getControl("txtTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Cách chơi");
    const float standing = g_logic->getGameTime();
    seconds(1);
    // Closing the pause panel for the page must not set the clock going; play resumes only after
    // the back key below.
    EXPECT_EQ(g_logic->getGameState(), PAUSED);
    EXPECT_FLOAT_EQ(g_logic->getGameTime(), standing);
    backKey();
    seconds(0.6f);
    EXPECT_EQ(openPage(game()), nullptr);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);

    g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == IDLE; }));
    seconds(1);
    engine::Button* button = game()->getMenu()->getHowToPlayButton();
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_EQ(button->getTitleText(), "Cách chơi");
    tapWidget(button);
    ASSERT_TRUE(runUntil([this] { return openPage(game()) != nullptr; }));
    seconds(0.6f);
    // The menu's button stays hidden while the page it opened is up.
    EXPECT_FALSE(button->isVisible());
    tapWidget(openPage(game())->getButton(GUIHowToPlay::kCloseTag));
    seconds(0.6f);
    EXPECT_EQ(openPage(game()), nullptr);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
}

TEST_F(OptionsTest, BackKeyOnHowToPlayFromTheMenuClosesOnlyThePage) {
    adsOn = false;
    relaunchWithAds(false);
    seconds(1);
    tapWidget(game()->getMenu()->getHowToPlayButton());
    ASSERT_TRUE(runUntil([this] { return openPage(game()) != nullptr; }));
    seconds(0.6f);
    backKey();
    seconds(0.6f);
    EXPECT_EQ(openPage(game()), nullptr);
    // No dialog may follow: the key press is used up by the page and does not reach the menu
    // beneath as a wish to leave.
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
}

// The path each shown piece's picture was loaded from ends with the set's name for it.
bool piecesShowSet(GUIGame* game, int set) {
    int shown = 0;
    for (Piece* piece : game->getPieces()) {
        // Hidden views, empty cells and pieces without a picture have no file to compare, so they
        // are passed over.
        if (!piece->isVisible() || piece->getPieceId() < 1 || !piece->getPicture()) continue;
        const std::string& path = piece->getPicture()->getTexture()->getPath();
        const std::string want = TileSet::pictureFile(set, piece->getPieceId());
        // Compares only the end of the path, as its beginning depends on where the assets lie. The
        // length is tested first because the subtraction is unsigned and would wrap round for a
        // path shorter than the name.
        if (path.size() < want.size() || path.compare(path.size() - want.size(), want.size(), want) != 0) return false;
        ++shown;
    }
    // At least one picture must have been compared, or a board with nothing shown would pass for
    // either set.
    return shown > 0;
}

TEST_F(OptionsTest, TileSetButtonRedrawsTheBoardAtOnceKeepsTheChoiceAndTheMark) {
    adsOn = false;
    relaunchWithAds(false);
    startMode(0);
    ASSERT_TRUE(piecesShowSet(game(), TileSet::kAnimals));
    const auto [a, b] = matchablePair();
    // Marks a piece before the set is changed, to see below that redrawing the board keeps the
    // selection.
    tapCell(a);
    frames(3);
    GUISetting* settings = game()->getSettingScreen();
    tapWidget(game()->getSettingButton());
    seconds(0.6f);
    tapWidget(settings->getTilesButton());
    frames(3);
    EXPECT_EQ(TileSet::current(), TileSet::kHighContrast);
    EXPECT_NE(settings->getTilesPreview()->getTexture()->getPath().find("PieceContrast"), std::string::npos);
    seconds(0.6f);
    EXPECT_TRUE(game()->isSettingShown()) << "the panel stays down for the next change, as for the language";
    // The board under the panel has been redrawn: it shows so once the panel is closed.
    tapWidget(game()->getSettingButton());
    ASSERT_TRUE(runUntil([this] { return !game()->isSettingShown(); }, 2.0f));
    frames(3);
    EXPECT_TRUE(piecesShowSet(game(), TileSet::kHighContrast));
    EXPECT_EQ(selectedCells(), std::vector<int>{a});
    // Kept across a restart: the game comes back in the chosen set.
    shutDown();
    launch();
    startMode(0);
    EXPECT_TRUE(piecesShowSet(game(), TileSet::kHighContrast));
    tapWidget(game()->getSettingButton());
    seconds(0.6f);
    // The second press leads back to the animals. The panel is asked for anew, as the earlier
    // pointer came from the game before the restart.
    tapWidget(game()->getSettingScreen()->getTilesButton());
    frames(3);
    tapWidget(game()->getSettingButton());
    ASSERT_TRUE(runUntil([this] { return !game()->isSettingShown(); }, 2.0f));
    frames(3);
    EXPECT_TRUE(piecesShowSet(game(), TileSet::kAnimals));
}

TEST_F(OptionsTest, ADamagedTileSetFileIsSetAsideAndTheAnimalsShow) {
    for (const char* text : {"{\"set\":7}", "not json", "{\"set\":\"contrast\"}"}) {
        SCOPED_TRACE(text);
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the next launch reads it. The three cases are an unknown number, text that
        // is not JSON, and a string where a number belongs.
        std::ofstream(writable.path() / TileSet::kFileName, std::ios::trunc) << text;
        shutDown();
        launch();
        EXPECT_EQ(TileSet::current(), TileSet::kAnimals);
        // The damaged file must be gone from its name, so a later launch does not meet it again.
        EXPECT_FALSE(std::filesystem::exists(writable.path() / TileSet::kFileName));
    }
}

TEST_F(OptionsTest, ShownHintMarksThePairWithItsPathAndARightClickMarksEveryPieceOfAPicture) {
    adsOn = false;
    relaunchInLanguage(1);
    tapWidget(game()->getMenu()->getHintModeButton());
    ASSERT_TRUE(runUntil([] { return g_logic->hintShowsPair(); }));
    frames(1);
    EXPECT_EQ(game()->getMenu()->getHintModeButton()->getTitleText(), "Hint shows the pair: on");
    startMode(0);
    const std::vector<int> board = *g_logic->getBoard();
    key(Key::KEY_H);
    ASSERT_TRUE(runUntil([] { return !g_logic->getShownHint().empty(); }, 1.0f));
    seconds(1);
    // The shown hint is a path of cells, and its two ends are the pair to match.
    const std::vector<int> pair = {g_logic->getShownHint().front(), g_logic->getShownHint().back()};
    EXPECT_EQ(*g_logic->getBoard(), board);
    // Selected cells come in ascending order while the path may run either way: ends 57 and 34
    // must be compared as 34, 57.
    EXPECT_EQ(selectedCells(), (std::vector<int>{std::min(pair[0], pair[1]), std::max(pair[0], pair[1])}));
    ASSERT_NE(game()->getBoard().getShownHintPath(), nullptr);
    EXPECT_GT(game()->getBoard().getShownHintPath()->getTriangleCount(), 0u);

    // The player plays it: the path and the marks go with the pair.
    tapCell(pair[0]);
    tapCell(pair[1]);
    // A matched cell becomes 0 in the rules; the half second after it gives the screen time to
    // drop the path and marks.
    ASSERT_TRUE(runUntil([&] { return (*g_logic->getBoard())[pair[0]] == 0; }));
    seconds(0.5f);
    EXPECT_EQ(game()->getBoard().getShownHintPath(), nullptr);
    EXPECT_TRUE(selectedCells().empty());

    // Right click on a piece with nothing chosen: every piece of its picture, for a moment.
    int cellId = -1;
    // Ends with the last cell that holds a piece, since later finds overwrite earlier ones. The
    // loop below then gathers the cells with the same picture in ascending order, as
    // selectedCells() gives them.
    for (int id = 0; id < static_cast<int>(g_logic->getBoard()->size()); ++id)
        if ((*g_logic->getBoard())[id] >= 1) cellId = id;
    std::vector<int> same;
    for (int id = 0; id < static_cast<int>(g_logic->getBoard()->size()); ++id)
        if ((*g_logic->getBoard())[id] == (*g_logic->getBoard())[cellId]) same.push_back(id);
    engine::Director::getInstance()->getEventDispatcher()->dispatchKeyAt(Key::KEY_SECONDARY_CLICK, false,
                                                                         worldOf(cellId));
    frames(2);
    EXPECT_EQ(selectedCells(), same);
    // The marks are only on the screen: the rules hold no chosen cell, so the next tap starts a
    // fresh choice.
    EXPECT_TRUE(g_logic->getChosenCells().empty());
    seconds(1.5f);
    EXPECT_TRUE(selectedCells().empty());
}

// The large board is drawn smaller to fit under the HUD, centred, and is played by touch as any.
TEST_F(OptionsTest, LargeBoardFitsUnderTheHudAndItsPiecesTakeTheirTouches) {
    adsOn = false;
    relaunchInLanguage(1);
    engine::Button* sizeButton = game()->getMenu()->getBoardSizeButton();
    ASSERT_NE(sizeButton, nullptr);
    EXPECT_EQ(sizeButton->getTitleText(), "Board: medium");
    tapWidget(sizeButton);
    ASSERT_TRUE(runUntil([] { return g_logic->getBoardSizeSetting() == BoardSize::kLarge; }));
    frames(1);
    EXPECT_EQ(sizeButton->getTitleText(), "Board: large");
    startMode(0);
    ASSERT_EQ(g_logic->getBoardSize()[0], 14);
    ASSERT_EQ(g_logic->getBoardSize()[1], 20);
    const float scale = game()->getBoard().getScale();
    EXPECT_LT(scale, 1.0f);
    // Each bound starts at the opposite edge of the 1280 x 720 layer, so the first piece moves it:
    // a box from y 100 to 140 makes top 140 and bottom 100, and later pieces only widen the span.
    float top = 0, bottom = 720, left = 1280, right = 0;
    for (Piece* piece : game()->getPieces()) {
        if (piece->getPieceId() < 1) continue;
        EXPECT_FLOAT_EQ(piece->getScale(), scale);
        const engine::Rect box = piece->getBoundingBox();
        top = std::max(top, box.getMaxY());
        bottom = std::min(bottom, box.getMinY());
        left = std::min(left, box.getMinX());
        right = std::max(right, box.getMaxX());
    }
    // Under the HUD's bars (their lower edge is 650) and above the buttons at the bottom.
    EXPECT_LE(top, 652.0f);
    EXPECT_GE(bottom, 60.0f);
    // The middle of the pieces must lie near half the width: a span from 90 to 1190 gives 640. The
    // 40 either way leaves room for a board that is not exactly centred.
    EXPECT_NEAR((left + right) / 2, 640.0f, 40.0f);
    const int score = g_logic->getScore();
    playPair();
    // One matched pair adds 20 points on this board.
    EXPECT_EQ(g_logic->getScore(), score + 20);
    // The game keeps its size across a restart of the program; the menu keeps the choice.
    shutDown();
    launch();
    EXPECT_EQ(g_logic->getBoardSizeSetting(), BoardSize::kLarge);
    startMode(0);
    // The stored game has to come back with its own 14 rows, not as a new deal that merely follows
    // the menu's choice.
    EXPECT_TRUE(g_logic->isResumedGame());
    EXPECT_EQ(g_logic->getBoardSize()[0], 14);
}

}  // namespace
