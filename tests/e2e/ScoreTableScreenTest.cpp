/*
 * Plays games through the real screens and checks how their scores reach the score table, its
 * stored file and the panel on the top screen. A test wins a two-pair board, leaves through the
 * result panel and then reads the rows of the panel that the top button opens. ScoreTable objects
 * made inside the tests load the same stored table as the game, so they can both seed it and show
 * what was really saved.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/GUI/GUIDialog.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIResult.h"
#include "Game/GUI/GUITop.h"
#include "Game/GUI/ScoreTablePanel.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Game/Logic/ScoreTable.h"
#include "GameScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

class ScoreTableScreenTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        // The texts compared below, such as "Score" and "Best score: ", are English, so each test
        // starts in language 1.
        relaunchInLanguage(1);
    }

    GUITop* top() const { return panel<GUITop>(); }
    GUIResult* result() const { return panel<GUIResult>(); }
    // The field is found by type among the siblings of the dialog's message, and the first one
    // wins. A null dialog, a dialog without a message or one without a field gives null.
    engine::TextField* nameField(GUIDialog* dialog) const {
        if (!dialog || !dialog->getMessage()) return nullptr;
        for (engine::Node* child : dialog->getMessage()->getParent()->getChildren())
            if (auto* field = dynamic_cast<engine::TextField*>(child)) return field;
        return nullptr;
    }

    // Clears a two-pair classic board; the result panel is then up.
    void winAClassicGame() {
        startMode(0);
        // Two pairs, 1-1 and 2-2, are the whole board, so exactly two playPair calls clear it.
        replaceBoard(9, 12, {{1, 1, 2, 2}});
        playPair();
        playPair();
        ASSERT_TRUE(runUntil([this] { return result() != nullptr; }, 8.0f));
        seconds(0.5f);
    }
    void backToMenu() {
        // The result panel must be up already, as winAClassicGame leaves it.
        tapWidget(result()->getButton(GUIResult::kMenuTag));
        ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == IDLE; }, 2.0f));
        seconds(1.0f);
        waitForAdverts();
    }
    ScoreTablePanel* openTop() {
        tapWidget(game()->getTopButton());
        EXPECT_TRUE(runUntil([this] { return top() != nullptr; }, 1.0f));
        // Null follows a recorded failure, so callers assert on the panel before using it.
        return top() ? top()->getScoreTable() : nullptr;
    }
};

// A won game's score enters the table of its mode and board under the player's name, the top
// screen shows it, and it is there again after a relaunch.
TEST_F(ScoreTableScreenTest, AWonGamesScoreEntersTheTableAndTheTopScreenShowsIt) {
    winAClassicGame();
    EXPECT_EQ(topDialog(), nullptr);
    backToMenu();
    const int score = g_userInfo->getScore(0);
    ASSERT_GT(score, 0);
    // After the relaunch the panel can show only what was stored, not what the finished game still
    // held in memory.
    relaunchInLanguage(1);
    ScoreTablePanel* panel = openTop();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shownTable(), ScoreTable::kClassicMedium);
    const auto& rows = panel->shownRows();
    // The header counts as a row: one entry gives two rows, an empty table one.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Name", "Level", "Score", "Date"}));
    EXPECT_EQ(rows[1][0], std::string("1. ") + kPlayerName);
    EXPECT_EQ(rows[1][1], "2");
    EXPECT_EQ(rows[1][2], ScreenText::number(score));
    // The date depends on the day of the run, so its length alone is checked.
    EXPECT_EQ(rows[1][3].size(), 10u);
    // The other tables have nothing yet.
    panel->showNextTable();
    EXPECT_EQ(panel->shownTable(), ScoreTable::kClassicLarge);
    EXPECT_EQ(panel->shownRows().size(), 1u);
}

// The first result in the table asks the name, the account's name filled in; the name typed
// renames the entry, and the question does not come again.
TEST_F(ScoreTableScreenTest, TheFirstEntryAsksTheNameOnce) {
    playerNamed = false;
    // With the file gone the relaunched game has no stored entry, which makes the coming win the
    // first.
    std::filesystem::remove(writable.path() / ScoreTable::kFileName);
    relaunchInLanguage(1);
    winAClassicGame();
    auto* question = dynamic_cast<GUIDialog*>(topDialog());
    ASSERT_NE(question, nullptr);
    engine::TextField* field = nameField(question);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getString(), ScoreTable::accountName());
    // The account's name is emptied out so that the field ends up with the typed text alone.
    field->setString("");
    field->insertText("Phương Thảo 🌸");
    tapWidget(question->getOkButton());
    seconds(1.0f);
    EXPECT_EQ(topDialog(), nullptr);
    ScoreTable scores;
    scores.load();
    EXPECT_EQ(scores.playerName(), "Phương Thảo 🌸");
    ASSERT_EQ(scores.entries(ScoreTable::kClassicMedium).size(), 1u);
    EXPECT_EQ(scores.entries(ScoreTable::kClassicMedium)[0].name, "Phương Thảo 🌸");
    tapWidget(result()->getButton(GUIResult::kNextTag));
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }, 3.0f));
    replaceBoard(9, 12, {{3, 3, 4, 4}});
    playPair();
    playPair();
    ASSERT_TRUE(runUntil([this] { return result() != nullptr; }, 8.0f));
    seconds(0.5f);
    EXPECT_EQ(topDialog(), nullptr);
}

// "Clear scores" asks first; Cancel keeps the table, OK empties it, and the classic column's best
// score beside it follows at once.
TEST_F(ScoreTableScreenTest, ClearScoresAsksFirst) {
    {
        ScoreTable scores;
        scores.load();
        scores.add(ScoreTable::kClassicMedium, {"Ann", 3, 900, 1798113600});
    }
    ScoreTablePanel* panel = openTop();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->shownRows().size(), 2u);
    // Cancel goes first because OK removes the entry that the Cancel round needs: the rows go 2,
    // then 1.
    for (bool confirm : {false, true}) {
        panel->askToClear();
        seconds(0.5f);
        auto* question = dynamic_cast<GUIDialog*>(topDialog());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getMessage()->getString(), "Clear every result in the score table?");
        tapWidget(confirm ? question->getOkButton() : question->getCancelButton());
        seconds(1.0f);
        EXPECT_EQ(panel->shownRows().size(), confirm ? 1u : 2u);
        const std::string classic = top()->getBody(0)->getString();
        // The line must be found exactly when the answer was Cancel. The newline ends the match,
        // so a longer number such as 9001 cannot pass for 900.
        EXPECT_EQ(classic.find("Best score: " + ScreenText::number(900) + "\n") != std::string::npos, !confirm)
            << classic;
    }
    ScoreTable scores;
    scores.load();
    EXPECT_TRUE(scores.entries(ScoreTable::kClassicMedium).empty());
}

}  // namespace
