#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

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
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "plugins/playgames/PlayGames.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// Wednesday 2026-12-23 12:00 UTC. The day before is another day and the same week, and a week
// before is another week, in every zone of the world.
constexpr int64_t kToday = 1798113600;
// In seconds, 86,400, the same unit as kToday.
constexpr int64_t kDay = 24 * 60 * 60;

class TopScreenTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        restart();
    }
    // In English, with the service on the test's clock.
    void restart() {
        relaunchInLanguage(1);
        // The lambda reads the member at every call, so assigning to clock moves the service's
        // time at once, with no second setClock().
        plugins::PlayGames::getInstance().setClock([this] { return clock; });
    }

    GUITop* top() const { return panel<GUITop>(); }
    GUIResult* result() const { return panel<GUIResult>(); }

    // Clears a two-pair board of the mode and goes back to the menu; the score the mode has then.
    int winAGame(int mode) {
        startMode(mode);
        replaceBoard(9, 12, {{1, 1, 2, 2}});
        playPair();
        playPair();
        // ASSERT macros need a function that returns void, so a failure here is recorded and the
        // method returns 0. The callers' ASSERT_GT on the score then stops the test.
        EXPECT_TRUE(runUntil([this] { return result() != nullptr; }, 8.0f));
        if (!result()) return 0;
        seconds(0.5f);
        tapWidget(result()->getButton(GUIResult::kMenuTag));
        EXPECT_TRUE(runUntil([] { return g_logic->getGameState() == IDLE; }, 2.0f));
        seconds(1.0f);
        // An ad may follow the game; waiting it out leaves the menu free for the next step.
        waitForAdverts();
        return g_userInfo->getScore(mode);
    }

    // The body the top screen shows for each mode.
    std::pair<std::string, std::string> openTop() {
        // Three steps to the right bring the focus to the button that Enter then presses. Another
        // button placed before it in the menu would change this count.
        key(Key::KEY_RIGHT_ARROW);
        key(Key::KEY_RIGHT_ARROW);
        key(Key::KEY_RIGHT_ARROW);
        key(Key::KEY_ENTER);
        EXPECT_TRUE(runUntil([this] { return top() != nullptr; }, 1.0f));
        // Two empty strings make the caller's text checks fail without touching a null panel.
        if (!top()) return {};
        // The texts are copied while the panel is open, because the next Enter closes it and its
        // labels go with it.
        std::pair<std::string, std::string> bodies = {top()->getBody(0)->getString(), top()->getBody(1)->getString()};
        key(Key::KEY_ENTER);
        EXPECT_TRUE(runUntil([this] { return top() == nullptr; }, 1.0f));
        return bodies;
    }

    // The closing lines of a mode's body. Tests match them with endsWith(), which leaves the lines
    // above, such as the best level, free to differ.
    static std::string board(const std::string& allTime, const std::string& week, const std::string& today) {
        return "Leaderboard\nAll time: " + allTime + "\nThis week: " + week + "\nToday: " + today;
    }
    // Uses the game's own number format, so the expected text follows it.
    static std::string points(int score) { return ScreenText::number(score); }

    // Starts a week before kToday, so a game played before a test moves the clock counts for the
    // all-time window alone once today comes.
    int64_t clock = kToday - 7 * kDay;
};

// The first picture among a node's children showing the file, or null.
engine::ImageView* pictureOf(const engine::Node* node, const std::string& file) {
    for (engine::Node* child : node->getChildren())
        if (auto* picture = dynamic_cast<engine::ImageView*>(child); picture && picture->getTextureFile() == file)
            return picture;
    return nullptr;
}

// The size is compared first because the subtraction is unsigned: a text shorter than its ending
// would wrap to a huge offset. For "abcd" and "cd" the comparison starts at 4 - 2 = 2.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(TopScreenTest, EachModesScoresAreRankedInTheirOwnColumnAllTimeThisWeekAndToday) {
    const int lastWeeksLevelScore = winAGame(1);
    clock = kToday - kDay;
    const int yesterdaysClassicScore = winAGame(0);
    ASSERT_GT(lastWeeksLevelScore, 0);
    ASSERT_GT(yesterdaysClassicScore, 0);

    clock = kToday;
    const std::string none = "no score yet";
    auto [classic, level] = openTop();
    EXPECT_TRUE(endsWith(classic, board(points(yesterdaysClassicScore), points(yesterdaysClassicScore), none)))
        << classic;
    EXPECT_TRUE(endsWith(level, board(points(lastWeeksLevelScore), none, none))) << level;
    EXPECT_NE(level.find("Current level: " + ScreenText::number(g_userInfo->getLevel(1))), std::string::npos) << level;

    // The mode's score goes on adding up: today's game is its best in every window.
    const int todaysLevelScore = winAGame(1);
    ASSERT_GT(todaysLevelScore, lastWeeksLevelScore);
    std::tie(classic, level) = openTop();
    EXPECT_TRUE(endsWith(level, board(points(todaysLevelScore), points(todaysLevelScore), points(todaysLevelScore))))
        << level;

    // The leaderboard comes from the service's file: a restart reads the same.
    restart();
    EXPECT_EQ(openTop(), std::make_pair(classic, level));
}

TEST_F(TopScreenTest, TheMenuShowsTheLastModePlayedAfterARestart) {
    g_userInfo->saveData(0, 4, 3, 2, 400);
    g_userInfo->saveData(1, 7, 3, 2, 1960);
    const struct {
        int mode;
        const char* level;
        const char* score;
    } cases[] = {{0, "Level: 4", "400"}, {1, "Level: 7", "1,960"}, {0, "Level: 4", "400"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        startMode(c.mode);
        ASSERT_NO_FATAL_FAILURE(leaveGame());
        relaunchInLanguage(1);
        EXPECT_EQ(game()->getLevelLabel()->getString(), c.level);
        EXPECT_EQ(game()->getScoreLabel()->getString(), c.score);
    }
}

// Enter alone leaves the game, as the test above relies on. Here the arrows move the focus to
// Cancel first, so the same key closes the question and play goes on.
TEST_F(TopScreenTest, TheArrowsChooseTheQuestionsAnswer) {
    startMode(1);
    backKey();
    ASSERT_TRUE(runUntil([this] { return topDialog() != nullptr; }, 1.0f));
    seconds(0.3f);
    auto* dialog = dynamic_cast<GUIDialog*>(topDialog());
    ASSERT_NE(dialog, nullptr);
    key(Key::KEY_RIGHT_ARROW);
    key(Key::KEY_RIGHT_ARROW);
    EXPECT_EQ(dialog->focusedTag(), GUIDialog::kTagCancel);
    key(Key::KEY_ENTER);
    ASSERT_TRUE(runUntil([this] { return topDialog() == nullptr; }, 1.0f));
    seconds(0.3f);
    EXPECT_EQ(g_logic->getGameState(), PLAYING) << "Cancel resumes the game";
}

// The top screen keeps a room of its own for one more panel, clear of both modes' columns.
TEST_F(TopScreenTest, AFurtherPanelGoesInTheFreeRoomBelowTheColumns) {
    tapWidget(game()->getTopButton());
    ASSERT_TRUE(runUntil([this] { return top() != nullptr; }, 1.0f));
    engine::Node* panel = engine::Node::create();
    top()->addPanel(panel);
    // addPanel() places the panel inside a node that stands for the free room, so the room is
    // reached as the panel's parent.
    engine::Node* room = panel->getParent();
    ASSERT_NE(room, nullptr);
    const engine::Rect box = room->getBoundingBox();
    EXPECT_EQ(box.size.width, GUITop::kPanelRoomWidth);
    EXPECT_EQ(box.size.height, GUITop::kPanelRoomHeight);
    const engine::Size background = room->getParent()->getContentSize();
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_GE(box.getMinY(), 0.0f);
    EXPECT_LE(box.getMaxX(), background.width);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // A bounding box is in its parent's coordinates, so the boxes compare only while both
        // nodes share a parent. y grows upwards: the room is below a column when its top edge is
        // no higher than the column's bottom edge.
        ASSERT_EQ(top()->getBody(mode)->getParent(), room->getParent());
        EXPECT_LE(box.getMaxY(), top()->getBody(mode)->getBoundingBox().getMinY());
    }
}

// The score table is a second framed panel like the top panel: the same picture, size and ribbon,
// with its title on the ribbon. The two stand side by side apart, as far from either side of the
// screen, and the close button sits on the score table's top-right corner.
TEST_F(TopScreenTest, TheScoreTableIsAFramedPanelMatchingTheTopPanel) {
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        relaunchInLanguage(language);
        tapWidget(game()->getTopButton());
        ASSERT_TRUE(runUntil([this] { return top() != nullptr; }, 1.0f));
        seconds(1.0f);
        ScoreTablePanel* table = top()->getScoreTable();
        ASSERT_NE(table, nullptr);
        auto* topPanel = dynamic_cast<engine::ImageView*>(table->getParent());
        ASSERT_NE(topPanel, nullptr);
        auto* topRibbon = dynamic_cast<engine::ImageView*>(topPanel->getChildByName("imgTitle"));
        ASSERT_NE(topRibbon, nullptr);

        engine::ImageView* frame = pictureOf(table, topPanel->getTextureFile());
        ASSERT_NE(frame, nullptr) << "the score table is drawn on the panels' picture";
        EXPECT_TRUE(frame->isScale9Enabled());
        EXPECT_EQ(frame->getContentSize(), topPanel->getContentSize());
        EXPECT_EQ(table->getContentSize(), topPanel->getContentSize());
        engine::ImageView* ribbon = pictureOf(table, topRibbon->getTextureFile());
        ASSERT_NE(ribbon, nullptr) << "the score table has the panels' ribbon";
        EXPECT_EQ(ribbon->getPosition(), topRibbon->getPosition());
        ASSERT_EQ(ribbon->getChildren().size(), 1u);
        auto* title = dynamic_cast<engine::Label*>(ribbon->getChildren().front());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), ScreenText::get("SCORES_TITLE", "Score table"));

        const engine::Rect left = screenBox(topPanel);
        const engine::Rect right = screenBox(table);
        EXPECT_EQ(left.getMinY(), right.getMinY());
        EXPECT_GE(right.getMinX(), left.getMaxX() + 10) << "apart";
        EXPECT_GE(left.getMinX(), 24.0f);
        EXPECT_NEAR(left.getMinX(), 1280 - right.getMaxX(), 1.0f) << "as far from either side";
        EXPECT_GE(left.getMinY(), 24.0f);
        EXPECT_LE(screenBox(ribbon).getMaxY(), 720 - 24.0f);

        engine::Button* close = top()->getButton(GUITop::kCloseTag);
        ASSERT_NE(close, nullptr);
        const engine::Rect closeBox = screenBox(close);
        EXPECT_TRUE(right.containsPoint({closeBox.getMidX(), closeBox.getMidY()}));
        EXPECT_GT(closeBox.getMidX(), right.getMidX());
        EXPECT_GT(closeBox.getMidY(), right.getMidY());
        EXPECT_LE(closeBox.getMaxX(), 1280 - 24.0f);
        tapWidget(close);
        EXPECT_TRUE(runUntil([this] { return top() == nullptr; }, 1.0f));
    }
}

// Each mode's lines say what they show: the games the statistics count (a game left early is
// one), the level to play now, and the best game of the mode's score table, not the running
// score of the progress.
TEST_F(TopScreenTest, EachModesLinesSayTheGamesPlayedTheLevelToPlayAndTheScoreTablesBest) {
    const std::string none = "no score yet";
    startMode(0);
    ASSERT_NO_FATAL_FAILURE(leaveGame());
    seconds(1.0f);
    waitForAdverts();
    ASSERT_EQ(g_logic->getStatistics().get(0, false).played, 1);
    const int levelScore = winAGame(1);
    ASSERT_GT(levelScore, 0);
    ASSERT_EQ(g_userInfo->getLevel(1), 2);
    ScoreTable scores;
    scores.load();
    ASSERT_EQ(scores.entries(ScoreTable::kLevelMode).size(), 1u);
    ASSERT_EQ(scores.entries(ScoreTable::kLevelMode)[0].level, 1);

    auto [classic, level] = openTop();
    EXPECT_EQ(classic, "Games played: 1\nCurrent level: 1\nBest score: " + none + "\n\n" + board(none, none, none));
    EXPECT_EQ(level, "Games played: 1\nCurrent level: 2\nBest score: " + points(levelScore) + "\n\n" +
                         board(points(levelScore), points(levelScore), points(levelScore)));

    // With the table emptied the progress keeps its score; the line follows the table.
    scores.clear();
    std::tie(classic, level) = openTop();
    EXPECT_EQ(level.substr(0, level.find("\n\n")), "Games played: 1\nCurrent level: 2\nBest score: " + none);
    EXPECT_GT(g_userInfo->getScore(1), 0);
}

}  // namespace
