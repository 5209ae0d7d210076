/*
 * Plays whole moves on the running game through GameScreenFixture: taps and the back key go in,
 * frames pass, and the outcome is read back from the rules in g_logic, the views under game() and
 * the list of sounds played. Messages, animations and locks take time, so the tests step frames or
 * seconds between a tap and its check, or use runUntil to stop at the first frame where a
 * condition holds. Several checks depend on that timing, so a changed wait can move a check to the
 * wrong side of a redraw. The later tests follow the hint's lock-out through its question, the
 * video ad and a pause.
 */
#include <memory>
#include <string>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/Adverts/AdBreak.h"
#include "Engine/GUI/GUIDialog.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/CircleProgressBar.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/Piece.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "engine/base/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "Engine/AppEntry.h"
#include "plugins/ads/AdScreenPresenter.h"

namespace {

using PlayTest = GameScreenFixture;

// Looks at direct children only, so a DrawNode nested deeper is not counted. A DrawNode that
// stayed on the game screen for good would upset the counts of one and zero that the match test
// expects.
int countPaths(GUIGame* game) {
    int count = 0;
    for (engine::Node* child : game->getChildren())
        if (dynamic_cast<engine::DrawNode*>(child)) ++count;
    return count;
}

TEST_F(PlayTest, BoardOfNineByTwelveIsLaidOutOnTheGrid) {
    startMode(1);
    ASSERT_EQ(g_logic->getBoardSize()[0], 9);
    ASSERT_EQ(g_logic->getBoardSize()[1], 12);
    ASSERT_EQ(game()->getPieces().size(), 108u);
    // A piece's index is row * 12 + column, with x = 299 + column * 62 and y = 618 - row * 68.
    // Index 26 is row 2, column 2, which gives (423, 482).
    EXPECT_EQ(game()->getPieces()[0]->getPosition(), engine::Vec2(299, 618));
    EXPECT_EQ(game()->getPieces()[2 * 12 + 2]->getPosition(), engine::Vec2(423, 482));
    EXPECT_EQ(game()->getPieces()[8 * 12 + 11]->getPosition(), engine::Vec2(299 + 11 * 62, 618 - 8 * 68));
    // Walls and corridor are empty views; every piece is a tile.
    for (int cell = 0; cell < 108; ++cell) {
        Piece* piece = game()->getPieces()[static_cast<size_t>(cell)];
        const int value = g_logic->getPiece(cell);
        // A board value below 1 is no tile, and its view must then carry -1 both as piece and as
        // cell.
        EXPECT_EQ(piece->getPieceId(), value >= 1 ? value : -1) << cell;
        EXPECT_EQ(piece->getCellId(), value >= 1 ? cell : -1) << cell;
    }
}

TEST_F(PlayTest, ChoosingAndUnchoosing) {
    startMode(1);
    const auto [a, b] = unmatchablePair();
    tapCell(a);
    frames(3);
    EXPECT_EQ(selectedCells(), std::vector<int>{a});
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/select-unit.mp3"});

    // Empty board space with one piece chosen lets it go.
    tapCell(corridorCell());
    frames(3);
    EXPECT_TRUE(selectedCells().empty());
    EXPECT_EQ(effectsPlayed().back(), "sound/wrong-unit.mp3");

    // With none chosen, empty space sends nothing.
    clearSounds();
    // The sound list has just been emptied, so the sounds of the earlier steps cannot hide one
    // played by this tap.
    tapCell(corridorCell());
    frames(3);
    EXPECT_EQ(g_handlerMsg->getCurMsgId(), -1);
    EXPECT_TRUE(effectsPlayed().empty());

    // The same piece twice: chosen, then the pair is cancelled.
    tapCell(b);
    frames(3);
    tapCell(b);
    frames(5);
    EXPECT_TRUE(selectedCells().empty());
    EXPECT_EQ(effectsPlayed().back(), "sound/wrong-unit.mp3");
    EXPECT_EQ(g_logic->getPiece(b), view(b)->getPieceId());
}

TEST_F(PlayTest, MismatchMarksBothThenUnmarksThemAndScoresNothing) {
    startMode(1);
    const auto [a, b] = unmatchablePair();
    tapCell(a);
    frames(3);
    tapCell(b);
    frames(1);
    const int score = g_logic->getScore();
    frames(5);
    // The expected cells are put in ascending order, since either of the two may have been tapped
    // first. Both marks must still stand six frames after the second tap and be gone 0.3 s later.
    EXPECT_EQ(selectedCells(), (std::vector<int>{std::min(a, b), std::max(a, b)}));
    seconds(0.3f);
    EXPECT_TRUE(selectedCells().empty());
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{"sound/select-unit.mp3", "sound/select-unit.mp3", "sound/wrong-unit.mp3"}));
    EXPECT_EQ(g_logic->getScore(), score);
    EXPECT_NE(view(a), nullptr);
    EXPECT_NE(view(b), nullptr);
}

TEST_F(PlayTest, MatchDrawsThePathThenRedrawsScoreAndBoard) {
    startMode(1);
    const auto [a, b] = matchablePair();
    const std::string scoreBefore = game()->getScoreLabel()->getString();
    tapCell(a);
    frames(3);
    tapCell(b);
    // Stopping on the first frame that has a path makes it the zero point for the waits below: at
    // 0.11 s the path is gone but the tiles stand, and at 0.17 s the redraw has passed its 0.15 s.
    ASSERT_TRUE(runUntil([this] { return countPaths(game()) == 1; }, 1.0f));
    EXPECT_EQ(effectsPlayed().back(), "sound/right-unit.mp3");
    // Still shown for now: the redraw comes 0.15 s after the match.
    EXPECT_NE(view(a), nullptr);
    EXPECT_EQ(game()->getScoreLabel()->getString(), scoreBefore);
    seconds(0.11f);
    EXPECT_EQ(countPaths(game()), 0);
    EXPECT_NE(view(a), nullptr);
    seconds(0.06f);
    EXPECT_EQ(view(a), nullptr);
    EXPECT_EQ(view(b), nullptr);
    EXPECT_EQ(game()->getScoreLabel()->getString(), "20");
}

TEST_F(PlayTest, TouchesAreDroppedWhileAMessageWaitsOnTheMainLane) {
    startMode(1);
    const auto [a, b] = matchablePair();
    (void)b;
    // The message waits 0.5 s, and the first tap falls inside that time. The same tap is repeated
    // after 0.6 s more, when the lane is free, to show that only the waiting message had blocked
    // it.
    g_handlerMsg->addMessage(GUI_GAME_SHOWN, 0.5f, nullptr);
    tapCell(a);
    frames(3);
    EXPECT_TRUE(selectedCells().empty());
    seconds(0.6f);
    tapCell(a);
    frames(3);
    EXPECT_EQ(selectedCells(), std::vector<int>{a});
}

TEST_F(PlayTest, HintAsksTheFirstTimeOnlyAndLocksTheButtonForThirtySeconds) {
    startMode(1);
    engine::Button* hint = game()->getHintButton();
    const int pieces = static_cast<int>(
        std::count_if(g_logic->getBoard()->begin(), g_logic->getBoard()->end(), [](int v) { return v >= 1; }));
    tapWidget(hint);
    frames(5);
    auto* question = dynamic_cast<GUIDialog*>(topDialog());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage()->getString(),
              "Khi dùng chức năng này, một quảng cáo sẽ xuất hiện. Bạn có đồng ý không?");
    EXPECT_EQ(game()->getLockHintLabel(), nullptr);
    EXPECT_TRUE(g_logic->isHintLocked() == false || g_logic->getSecondLockHint() == 0);
    seconds(0.5f);
    tapWidget(question->getOkButton());
    ASSERT_TRUE(runUntil([this] { return game()->getLockHintLabel() != nullptr; }, 1.0f));
    // Frame numbers measure the lock-out, so that the frames spent under the ad can be taken off
    // at the end.
    const unsigned lockedAt = engine::Director::getInstance()->getTotalFrames();
    ASSERT_NE(game()->getLockHintClock(), nullptr);
    EXPECT_EQ(game()->getLockHintLabel()->getString(), "30");
    EXPECT_EQ(selectedCells().size(), 2u);
    // The video ad stops the game while it shows; ten frames after it the hinted pair is played.
    ASSERT_TRUE(runUntil([] { return AdBreak::isOn(); }, 1.0f));
    const unsigned adFrom = engine::Director::getInstance()->getTotalFrames();
    ASSERT_TRUE(runUntil([] { return !AdBreak::isOn(); }, 8.0f));
    // The lock-out stands still under the ad.
    const unsigned adFrames = engine::Director::getInstance()->getTotalFrames() - adFrom;
    seconds(0.5f);
    EXPECT_EQ(std::count_if(g_logic->getBoard()->begin(), g_logic->getBoard()->end(), [](int v) { return v >= 1; }),
              pieces - 2);

    // Every value the label shows for at least one frame, and whether the clock was still there.
    std::vector<std::string> shown{game()->getLockHintLabel()->getString()};
    int framesWithoutClock = 0;
    while (game()->getLockHintLabel()) {
        const std::string text = game()->getLockHintLabel()->getString();
        // Only changes are stored, so a value that stays for sixty frames counts once. The list
        // starts with the present text, which keeps back() valid.
        if (text != shown.back()) shown.push_back(text);
        if (!game()->getLockHintClock()) ++framesWithoutClock;
        frames(1);
        ASSERT_LT(shown.size(), 40u);
    }
    ASSERT_EQ(shown.size(), 30u) << ::testing::PrintToString(shown);
    // The first entry is "30" and the thirtieth is "1", so "0" is never shown for a whole frame.
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], std::to_string(30 - static_cast<int>(i)));
    // The arc runs out as the rules free the hint: label and arc go together, thirty seconds on.
    EXPECT_EQ(framesWithoutClock, 0);
    // At sixty frames a second the lock-out lasts 1800 frames without the ad. With an ad of 300
    // frames, the label would go about 2100 frames after lockedAt.
    EXPECT_NEAR(static_cast<int>(engine::Director::getInstance()->getTotalFrames() - lockedAt - adFrames), 30 * 60, 2);
    EXPECT_EQ(game()->getLockHintClock(), nullptr);
    EXPECT_FALSE(g_logic->isHintLocked());

    // The question is not asked again in this run.
    tapWidget(hint);
    frames(15);
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_NE(game()->getLockHintLabel(), nullptr);
}

}  // namespace

namespace {

TEST_F(PlayTest, LockOutClockStandsStillWhileTheGameIsPaused) {
    startMode(1);
    // With the notice marked as shown, the tap goes straight to the hint and there is no question
    // to answer.
    g_userInfo->adNoticeShown = true;
    tapWidget(game()->getHintButton());
    ASSERT_TRUE(runUntil([this] { return game()->getLockHintClock() != nullptr; }, 1.0f));
    seconds(1);
    waitForAdverts();
    // The video ad stood the clock still: it has hardly run.
    EXPECT_GT(game()->getLockHintClock()->getTimeLeft(), 29.8f);
    seconds(1);
    tapWidget(game()->getPauseButton());
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PAUSED; }, 1.0f));
    frames(1);
    const float left = game()->getLockHintClock()->getTimeLeft();
    const int secondsLeft = g_logic->getSecondLockHint();
    // The second played since the ad brings the clock below 29, which proves it was running before
    // the pause stopped it.
    EXPECT_LT(left, 29.0f);
    seconds(3);
    EXPECT_NEAR(game()->getLockHintClock()->getTimeLeft(), left, 0.1f);
    EXPECT_EQ(g_logic->getSecondLockHint(), secondsLeft);
    backKey();
    seconds(2);
    // Two seconds pass but only 1.5 have to come off the clock, which leaves room for the pause to
    // close.
    EXPECT_LT(game()->getLockHintClock()->getTimeLeft(), left - 1.5f);
}

}  // namespace
