/*
 * Checks what surrounds the board: texts and number formats in both languages, adverts, the menu,
 * the top list, the HUD, the pause cover, toasts and the keyboard. A typical test relaunches the
 * game in a language or with ads switched off, drives it with taps or keys, and reads labels,
 * panels and g_logic once runUntil sees the expected state. Settings such as languageGame and
 * adNoticeShown are written straight into g_userInfo, and saved data has to be there before the
 * relaunch that should show it. Where ads are on, an advert can follow a hint or a return to the
 * menu, so the tests wait it out before the next tap.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Common/Toast.h"
#include "Engine/Adverts/AdBreak.h"
#include "Engine/GUI/GUIDialog.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/CircleProgressBar.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIPause.h"
#include "Game/GUI/GUIResult.h"
#include "Game/GUI/GUITop.h"
#include "Game/GUI/Piece.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameResult.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "Resources/LocalizedString.h"
#include "engine/base/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "plugins/ads/AdMob.h"

namespace {

using PlayerScreensTest = GameScreenFixture;
using Key = engine::EventKeyboard::KeyCode;

// rfind with position 0 matches only at the very start, so "EN_OK" is a key while "OPEN_IT" is
// not. An empty text counts as a failure too, because a label without words tells the player
// nothing.
bool looksLikeAKey(const std::string& text) {
    return text.empty() || text.rfind("EN_", 0) == 0 || text.rfind("VI_", 0) == 0;
}

// Searches the running scene's direct children, not those of the game screen. It returns null when
// there is no scene or no toast, so it can be polled every frame.
Toast* toastOnStage() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* toast = dynamic_cast<Toast*>(child)) return toast;
    return nullptr;
}

// Walks the tree depth first, a parent's text before its children's, and passes through nodes that
// are not labels. The node must not be null.
std::vector<std::string> labelTexts(engine::Node* node) {
    std::vector<std::string> texts;
    if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
    for (engine::Node* child : node->getChildren()) {
        const std::vector<std::string> inner = labelTexts(child);
        texts.insert(texts.end(), inner.begin(), inner.end());
    }
    return texts;
}

TEST_F(PlayerScreensTest, ByDefaultOnTheDesktopNoAdvertAndNoAdvertisingQuestionAppear) {
    relaunchWithAds(false);
    EXPECT_EQ(adScreen->getStrip(), nullptr);
    startMode(1);
    tapWidget(game()->getHintButton());
    ASSERT_TRUE(runUntil([this] { return game()->getLockHintLabel() != nullptr; }, 1.0f));
    // The hint is played at once: no question, no card, the game never stops.
    EXPECT_EQ(topDialog(), nullptr);
    // The second of play gives a late card time to appear before the checks that there is none.
    seconds(1.0f);
    EXPECT_EQ(adScreen->getCardCount(), 0u);
    EXPECT_FALSE(AdBreak::isOn());
    EXPECT_EQ(adScreen->getStrip(), nullptr);
}

TEST_F(PlayerScreensTest, WithAdsTheClocksStandStillWhileAStandInShows) {
    startMode(1);
    g_userInfo->adNoticeShown = true;
    tapWidget(game()->getHintButton());
    ASSERT_TRUE(runUntil([] { return AdBreak::isOn(); }, 1.0f));
    ASSERT_EQ(adScreen->getCardCount(), 1u);
    // Read on the first frame of the break. The checks below ask for the same values two seconds
    // later, so a single frame's step in either clock would fail them.
    const float gameTime = g_logic->getGameTime();
    const float lockLeft = game()->getLockHintClock()->getTimeLeft();
    const int secondsLocked = g_logic->getSecondLockHint();
    seconds(2.0f);
    EXPECT_FLOAT_EQ(g_logic->getGameTime(), gameTime);
    EXPECT_FLOAT_EQ(game()->getLockHintClock()->getTimeLeft(), lockLeft);
    EXPECT_EQ(g_logic->getSecondLockHint(), secondsLocked);

    // When it closes by itself the game goes on from where it stood.
    ASSERT_TRUE(runUntil([] { return !AdBreak::isOn(); }, 8.0f));
    EXPECT_EQ(adScreen->getCardCount(), 0u);
    seconds(1.0f);
    // Game time counts down, so one second of play after the ad leaves it one lower. The ad's own
    // length must not be in the difference.
    EXPECT_NEAR(g_logic->getGameTime(), gameTime - 1.0f, 0.1f);
}

// The wording expected in one language: 0 is Vietnamese and 1 is English. levelPrefix is compared
// with the start of the label only, because the level number follows it.
struct LanguageCase {
    int languageGame;
    const char* classic;
    const char* levelPrefix;
    const char* quitQuestion;
    const char* ok;
    const char* resume;
};

TEST_F(PlayerScreensTest, MenusAndDialogsSpeakThePlayersLanguageWithoutKeyNames) {
    const LanguageCase cases[] = {
        {0, "Cổ điển", "Màn: ", "Bạn có muốn thoát trò chơi không?", "Đồng ý", "Chơi tiếp"},
        {1, "Classic", "Level: ", "Do you want to exit the game?", "OK", "Resume"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.languageGame);
        relaunchInLanguage(c.languageGame);
        // This reference belongs to the menu of the current launch, so it is fetched again after
        // each relaunch.
        const auto& modes = game()->getMenu()->getModeLabels();
        ASSERT_FALSE(modes.empty());
        EXPECT_EQ(modes.front()->getString(), c.classic);
        for (engine::Label* label : modes) EXPECT_FALSE(looksLikeAKey(label->getString())) << label->getString();
        EXPECT_EQ(game()->getLevelLabel()->getString().rfind(c.levelPrefix, 0), 0u);

        backKey();
        frames(3);
        auto* question = dynamic_cast<GUIDialog*>(topDialog());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getMessage()->getString(), c.quitQuestion);
        EXPECT_EQ(question->getOkButton()->getTitleText(), c.ok);
        // The menu's back key also brings a full-screen ad; the question is answered after it.
        seconds(1.0f);
        waitForAdverts();
        // Cancel keeps the game in its menu, which the start of a mode below needs.
        tapWidget(question->getCancelButton());
        seconds(0.5f);

        startMode(0);
        tapWidget(game()->getPauseButton());
        ASSERT_TRUE(runUntil([this] { return panelOn<GUIPause>(game()) != nullptr; }, 1.0f));
        GUIPause* pause = panelOn<GUIPause>(game());
        EXPECT_EQ(pause->getLabel("txtResume", pause->getControl("imgBG"))->getString(), c.resume);
        // Beyond the one text compared above, every label inside the panel is checked, so a text
        // added later without a translation is caught as well.
        for (const std::string& text : labelTexts(pause)) EXPECT_FALSE(looksLikeAKey(text)) << text;
    }
}

TEST_F(PlayerScreensTest, NumbersAreGroupedTheWayTheLanguageWritesThem) {
    const struct {
        int languageGame;
        long long value;
        const char* text;
    } cases[] = {{1, 1960, "1,960"},
                 {0, 1960, "1.960"},
                 {1, 999, "999"},
                 {0, 1234567, "1.234.567"},
                 {1, -1234567, "-1,234,567"}};
    for (const auto& c : cases) {
        // The language is read at each call, so changing the field is enough and no relaunch is
        // needed. 1 groups with commas and 0 with dots, 999 gets no separator, and a minus sign
        // stays outside the groups.
        g_userInfo->languageGame = c.languageGame;
        EXPECT_EQ(ScreenText::number(c.value), c.text);
    }
    g_userInfo->languageGame = 1;
    game()->updateScore(1960);
    EXPECT_EQ(game()->getScoreLabel()->getString(), "1,960");
}

TEST_F(PlayerScreensTest, AMissingTextFallsBackToEnglishNeverToTheKey) {
    const std::string file = writable.path().string() + "/Localized_extra";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadFile reads it. The entry has an EN_ form and no VI_ form.
    std::ofstream(file) << "\"EN_ONLY_IN_ENGLISH\" = \"English only\";\n";
    LocalizedString::loadFile(file);
    g_userInfo->languageGame = 0;
    // With Vietnamese chosen, the lookup falls back to the EN_ entry, and that wins over the text
    // given in the call. The given text is used only when neither form exists, as on the next
    // line.
    EXPECT_EQ(ScreenText::get("ONLY_IN_ENGLISH", "given"), "English only");
    EXPECT_EQ(ScreenText::get("IN_NO_FILE_AT_ALL", "The English text"), "The English text");
    // A text from the regular files is still found, so loading the extra file added to them and
    // did not replace them.
    EXPECT_EQ(ScreenText::get("PLAY_AGAIN", "Play again"), "Chơi lại");
}

TEST_F(PlayerScreensTest, MenuShowsTheSavedLevelAndScoreAndAPauseButtonThatLooksOff) {
    // Mode 1 is saved with level 7 and score 1960. This comes before the relaunch because the menu
    // has to show what an earlier run left behind.
    g_userInfo->saveData(1, 7, 3, 2, 1960);
    relaunchInLanguage(1);
    EXPECT_EQ(game()->getLevelLabel()->getString(), "Level: 7");
    EXPECT_EQ(game()->getScoreLabel()->getString(), "1,960");
    EXPECT_FALSE(game()->getPauseButton()->isEnabled());
    // Any dimming passes here, while in play the opacity must be back at the full 255.
    EXPECT_LT(game()->getPauseButton()->getOpacity(), 255);
    startMode(1);
    EXPECT_TRUE(game()->getPauseButton()->isEnabled());
    EXPECT_EQ(game()->getPauseButton()->getOpacity(), 255);
}

TEST_F(PlayerScreensTest, TopScreenListsWhatAPlayedGameKept) {
    relaunchInLanguage(1);
    tapWidget(game()->getTopButton());
    ASSERT_TRUE(runUntil([this] { return panelOn<GUITop>(game()) != nullptr; }, 1.0f));
    EXPECT_EQ(panelOn<GUITop>(game())->getBody(1)->getString(), "Not played yet");
    backKey();
    ASSERT_TRUE(runUntil([this] { return panelOn<GUITop>(game()) == nullptr; }, 1.0f));

    startMode(1);
    // Two neighbouring pairs are all that is left, so two moves clear the board and bring the
    // result panel quickly.
    replaceBoard(9, 12, {{1, 1, 2, 2}});
    playPair();
    playPair();
    ASSERT_TRUE(runUntil([this] { return panelOn<GUIResult>(game()) != nullptr; }, 8.0f));
    seconds(0.5f);
    tapWidget(panelOn<GUIResult>(game())->getButton(GUIResult::kMenuTag));
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == IDLE; }, 2.0f));
    // Back in the menu the video ad comes first.
    seconds(1.0f);
    waitForAdverts();
    tapWidget(game()->getTopButton());
    ASSERT_TRUE(runUntil([this] { return panelOn<GUITop>(game()) != nullptr; }, 1.0f));
    const std::string body = panelOn<GUITop>(game())->getBody(1)->getString();
    // The expected numbers go through ScreenText::number so that they are grouped as on the
    // screen. The text is searched, not compared as a whole, because the body holds more than one
    // entry.
    EXPECT_NE(body.find("Current level: " + ScreenText::number(g_userInfo->getLevel(1))), std::string::npos) << body;
    EXPECT_NE(body.find("Best score: " + ScreenText::number(g_userInfo->getScore(1))), std::string::npos) << body;
    // Without this, a game that kept no score could still pass, with a zero on both sides.
    EXPECT_GT(g_userInfo->getScore(1), 0);
    EXPECT_EQ(panelOn<GUITop>(game())->getBody(0)->getString(), "Not played yet");
    // Enter closes the list and starts nothing.
    key(Key::KEY_ENTER);
    ASSERT_TRUE(runUntil([this] { return panelOn<GUITop>(game()) == nullptr; }, 1.0f));
    // Leaves time for a game that Enter might have started behind the list to show itself.
    seconds(0.5f);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
}

TEST_F(PlayerScreensTest, AnAutomaticRedealSaysSoInAToast) {
    relaunchInLanguage(1);
    startMode(1);
    // After the pair of 1s only a locked square is left: no pair can be joined with two turns.
    replaceBoard(9, 12, {{1, 1, 0, 0, 2, 3}, {0, 0, 0, 0, 3, 2}});
    // No toast may be there yet, or the one found later could be unrelated to the re-deal.
    EXPECT_EQ(toastOnStage(), nullptr);
    playPair();
    ASSERT_TRUE(runUntil([] { return toastOnStage() != nullptr; }, 2.0f));
    const std::vector<std::string> texts = labelTexts(toastOnStage());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "No moves left, the board was shuffled!"), texts.end());
}

TEST_F(PlayerScreensTest, PauseCoversTheBoardAndResumingUncoversIt) {
    startMode(0);
    engine::Node* cover = game()->getBoardCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->isVisible());
    tapWidget(game()->getPauseButton());
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PAUSED; }, 1.0f));
    frames(2);
    EXPECT_TRUE(cover->isVisible());
    const engine::Rect covered = cover->getBoundingBox();
    for (Piece* piece : game()->getPieces()) {
        // Views of empty cells carry an id below 1 and have nothing to hide.
        if (piece->getPieceId() < 1) continue;
        EXPECT_GT(cover->getLocalZOrder(), piece->getLocalZOrder());
        // Tests the piece's position point, not its whole outline.
        EXPECT_TRUE(covered.containsPoint(piece->getPosition())) << piece->getCellId();
    }
    backKey();
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }, 1.0f));
    frames(1);
    EXPECT_FALSE(cover->isVisible());
}

// Strict on all four sides: a box that shares an edge with the outer one is not inside. Both boxes
// must be in the same coordinates, which is why the caller passes two screen boxes.
bool strictlyInside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() > outer.getMinX() && inner.getMaxX() < outer.getMaxX() &&
           inner.getMinY() > outer.getMinY() && inner.getMaxY() < outer.getMaxY();
}

// The paused board lies under the panels' own picture in both modes, whatever paused it: the
// pause panel and the leave question stand inside it, so it shows round them, and no piece is
// drawn meanwhile. The medium classic board and the first level's board have it in one place.
TEST_F(PlayerScreensTest, ThePausedBoardLiesUnderThePanelsPictureRoundWhatPausedItInBothModes) {
    // With ads off, no advert can come between an opener and its panel, so plain waits are enough.
    relaunchWithAds(false);
    // One way of pausing the game. panelOver returns the node that must fit inside the cover, or
    // null when there is nothing to measure.
    struct Opener {
        const char* name;
        std::function<void()> open;
        std::function<engine::Node*()> panelOver;
    };
    // The lambdas look up the game and its panels when called, since the table is built before a
    // mode starts and no panel exists yet.
    const Opener openers[] = {
        {"pause button", [this] { tapWidget(game()->getPauseButton()); },
         [this]() -> engine::Node* { return panel<GUIPause>() ? panel<GUIPause>()->getControl("imgBG") : nullptr; }},
        {"leave question", [this] { backKey(); },
         [this]() -> engine::Node* {
             auto* dialog = dynamic_cast<GUIDialog*>(topDialog());
             return dialog ? dialog->getControl("imgBG") : nullptr;
         }},
        {"settings", [this] { tapWidget(game()->getSettingButton()); }, []() -> engine::Node* { return nullptr; }},
    };
    // Gathers one box per opener and mode, two modes by three openers making six, for the
    // comparison at the end.
    std::vector<engine::Rect> coverBoxes;
    for (int mode : {0, 1}) {
        startMode(mode);
        engine::Node* cover = game()->getBoardCover();
        ASSERT_NE(cover, nullptr);
        for (const Opener& opener : openers) {
            SCOPED_TRACE(std::string(opener.name) + " in mode " + std::to_string(mode));
            opener.open();
            ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PAUSED; }, 1.0f));
            seconds(1.0f);
            EXPECT_TRUE(cover->isVisible());
            // The image has to match in both texture and size: the right picture at another size
            // would not fill the cover.
            bool framed = false;
            for (engine::Node* child : cover->getChildren())
                if (auto* picture = dynamic_cast<engine::ImageView*>(child))
                    framed = picture->getTextureFile() == "res/Game/4_0000_Group-5.png" &&
                             picture->getContentSize() == cover->getContentSize();
            EXPECT_TRUE(framed) << "the cover is the panels' picture";
            for (Piece* piece : game()->getPieces()) {
                if (piece->getPieceId() > 0) {
                    EXPECT_FALSE(piece->isVisible()) << piece->getCellId();
                }
            }
            if (engine::Node* over = opener.panelOver()) {
                EXPECT_TRUE(strictlyInside(screenBox(over), screenBox(cover))) << "the cover shows round the panel";
            }
            coverBoxes.push_back(screenBox(cover));
            // The back key closes whichever of the three was opened, so the next opener starts
            // from a game in play.
            backKey();
            ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }, 2.0f));
            seconds(0.5f);
        }
        // A fatal failure inside a helper only ends that helper. The macro ends the test too, so
        // the next mode is not started on top of a game that was never left.
        ASSERT_NO_FATAL_FAILURE(leaveGame());
        seconds(1.0f);
    }
    for (const engine::Rect& box : coverBoxes) EXPECT_TRUE(box == coverBoxes.front());
}

TEST_F(PlayerScreensTest, HudCountsTheHintsAndRedealsLeft) {
    relaunchInLanguage(1);
    EXPECT_FALSE(game()->getHintsLeftLabel()->isVisible());
    startMode(1);
    // Spares the test the advert question, so the tap below spends a hint directly.
    g_userInfo->adNoticeShown = true;
    const int hints = g_logic->getNumHint();
    EXPECT_TRUE(game()->getHintsLeftLabel()->isVisible());
    EXPECT_EQ(game()->getHintsLeftLabel()->getString(), "Hints: " + std::to_string(hints));
    EXPECT_EQ(game()->getRedealsLeftLabel()->getString(), "Re-deals: " + std::to_string(g_logic->getNumRefresh()));
    tapWidget(game()->getHintButton());
    // The lock label is the sign that the hint was accepted. By then both the count in the rules
    // and the HUD text must have dropped by one.
    ASSERT_TRUE(runUntil([this] { return game()->getLockHintLabel() != nullptr; }, 1.0f));
    EXPECT_EQ(g_logic->getNumHint(), hints - 1);
    EXPECT_EQ(game()->getHintsLeftLabel()->getString(), "Hints: " + std::to_string(hints - 1));
}

TEST_F(PlayerScreensTest, KeysAndTheRightButtonPlayTheGame) {
    // Arrows and Enter in the menu: the second mode is the level mode.
    key(Key::KEY_RIGHT_ARROW);
    key(Key::KEY_RIGHT_ARROW);
    key(Key::KEY_ENTER);
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }, 3.0f));
    EXPECT_EQ(g_logic->getGameMode(), 1);
    seconds(1.0f);

    const auto [a, b] = matchablePair();
    tapCell(a);
    // The init-capture copies a because C++17 does not let a lambda capture a structured binding
    // by name.
    ASSERT_TRUE(runUntil([this, a = a] { return selectedCells() == std::vector<int>{a}; }, 1.0f));
    // The right mouse button arrives as a key code. It must let the piece go in the rules as well
    // as in the view, so both are checked.
    key(Key::KEY_SECONDARY_CLICK);
    ASSERT_TRUE(runUntil([this] { return selectedCells().empty(); }, 1.0f));
    EXPECT_FALSE(g_logic->hasChosePiece());

    for (Key pauseKey : {Key::KEY_P, Key::KEY_SPACE}) {
        key(pauseKey);
        ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PAUSED; }, 1.0f));
        EXPECT_NE(panelOn<GUIPause>(game()), nullptr);
        seconds(0.5f);
        key(pauseKey);
        // Waits for the panel to be gone as well as for play to go on, so that the second key does
        // not meet a panel that is still closing.
        ASSERT_TRUE(
            runUntil([this] { return g_logic->getGameState() == PLAYING && !panelOn<GUIPause>(game()); }, 1.0f));
    }

    g_userInfo->adNoticeShown = true;
    key(Key::KEY_H);
    ASSERT_TRUE(runUntil([this] { return game()->getLockHintLabel() != nullptr; }, 1.0f));
    seconds(0.5f);
    waitForAdverts();

    // Escape is the back key: the quit question.
    backKey();
    frames(3);
    EXPECT_NE(topDialog(), nullptr);
    // The pause waits in the main lane behind the hinted pair's move.
    EXPECT_TRUE(runUntil([] { return g_logic->getGameState() == PAUSED; }, 1.0f));
}

TEST_F(PlayerScreensTest, AfterTimeIsUpTheLossPanelOffersToPlayAgain) {
    relaunchInLanguage(1);
    startMode(1);
    // No move is made, so the clock runs out by itself. The 400 s are an upper limit, and the wait
    // ends as soon as the panel is there.
    ASSERT_TRUE(runUntil([this] { return panelOn<GUIResult>(game()) != nullptr; }, 400.0f));
    GUIResult* result = panelOn<GUIResult>(game());
    EXPECT_EQ(g_logic->getResult(), LOSE);
    // The button tagged as next serves for playing again after a loss, and the level must then be
    // the same as before.
    EXPECT_EQ(result->getButton(GUIResult::kNextTag)->getTitleText(), "Play again");
    ASSERT_NE(result->getResultWord(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(result->getResultWord())->getString(), "Time's up!");
    const int level = g_logic->getLevel();
    seconds(0.5f);
    key(Key::KEY_ENTER);
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }, 8.0f));
    EXPECT_EQ(g_logic->getLevel(), level);
}

TEST_F(PlayerScreensTest, AMatchPathRunsUnderTheHud) {
    startMode(0);
    for (const char* name : {"imgScore", "imgLoadingBar", "imgLevel"}) {
        engine::Node* hud = game()->getChildByName(name);
        ASSERT_NE(hud, nullptr) << name;
        EXPECT_EQ(hud->getLocalZOrder(), GUIGame::kHudZOrder);
    }
    const auto [a, b] = matchablePair();
    tapCell(a);
    frames(2);
    tapCell(b);
    engine::Node* path = nullptr;
    ASSERT_TRUE(runUntil(
        [this, &path] {
            for (engine::Node* child : game()->getChildren())
                if (dynamic_cast<engine::DrawNode*>(child)) path = child;
            return path != nullptr;
        },
        1.0f));
    // The path stays for only a fraction of a second, so the pointer is used at once, with no
    // frame run in between that could remove the node.
    EXPECT_LT(path->getLocalZOrder(), GUIGame::kHudZOrder);
}

}  // namespace
