#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/GameClient.h"
#include "Engine/MessageIds.h"
#include "Game/GUI/BoardView.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GameMenu.h"
#include "Game/GUI/Piece.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Game/Logic/Move.h"
#include "GameScreenFixture.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Button.h"

namespace {

class BoardViewTest : public GameScreenFixture {
protected:
    void post(int id, std::shared_ptr<void> payload = nullptr) { game()->updateByAction(id, payload); }
    static std::shared_ptr<void> cells(std::vector<int> ids) {
        auto move = std::make_shared<Move>();
        move->cells = std::move(ids);
        return move;
    }
    int pathsDrawn() const {
        int count = 0;
        for (engine::Node* child : game()->getChildren())
            if (dynamic_cast<engine::DrawNode*>(child) && child->getLocalZOrder() == BoardView::kPathZOrder) ++count;
        return count;
    }
};

// The board's messages mark, unmark and draw over the views without touching the rules.
TEST_F(BoardViewTest, MessagesMarkUnmarkAndDrawThePath) {
    launch();
    startMode(0);
    const BoardView& board = game()->getBoard();
    const int* size = g_logic->getBoardSize();
    ASSERT_EQ(board.getPieces().size(), static_cast<size_t>(size[0] * size[1]));
    const auto [a, b] = matchablePair();

    post(GUI_PIECE_CHOSEN, std::make_shared<int>(a));
    post(GUI_PIECE_CHOSEN, std::make_shared<int>(b));
    EXPECT_EQ(selectedCells(), (std::vector<int>{std::min(a, b), std::max(a, b)}));
    // Two cells are a pair no path joined: they stay marked while they shake.
    post(GUI_UNSELECT, cells({a, b}));
    EXPECT_EQ(selectedCells(), (std::vector<int>{std::min(a, b), std::max(a, b)}));
    seconds(Piece::kShakeSeconds + 0.05f);
    EXPECT_TRUE(selectedCells().empty());
    post(GUI_PIECE_CHOSEN, std::make_shared<int>(a));
    post(GUI_UNSELECT, cells({a}));
    EXPECT_TRUE(selectedCells().empty());
    // A cell outside the board is nobody's view.
    post(GUI_PIECE_CHOSEN, std::make_shared<int>(-5));
    post(GUI_PIECE_CHOSEN, std::make_shared<int>(size[0] * size[1]));
    EXPECT_TRUE(selectedCells().empty());

    EXPECT_EQ(pathsDrawn(), 0);
    game()->displayPath({a, b});
    EXPECT_EQ(pathsDrawn(), 1);
    seconds(0.2f);
    EXPECT_EQ(pathsDrawn(), 0);
    // The rules' board is what it was: the screen only drew.
    EXPECT_GE(g_logic->getPiece(a), 1);
    EXPECT_GE(g_logic->getPiece(b), 1);
}

// A new board puts the keyboard cursor away; back on the menu no view is left.
TEST_F(BoardViewTest, NewBoardResetsTheCursorAndTheMenuClearsTheViews) {
    launch();
    startMode(0);
    game()->getBoard().moveCursor(0, 1);
    ASSERT_GE(game()->getBoard().getCursorCell(), 0);
    post(GUI_NEW_GAME);
    EXPECT_EQ(game()->getBoard().getCursorCell(), -1);
    EXPECT_FALSE(game()->getBoard().isCursorShown());
    post(GUI_BACK_TO_MENU);
    EXPECT_TRUE(game()->getPieces().empty());
}

// The path of a shown hint goes under the paused board's cover with the pieces, and comes back
// with them: nothing of the pair shows round the pause panel.
TEST_F(BoardViewTest, AShownHintsPathHidesWithThePausedBoard) {
    adsOn = false;
    launch();
    tapWidget(game()->getMenu()->getHintModeButton());
    ASSERT_TRUE(runUntil([] { return g_logic->hintShowsPair(); }));
    startMode(0);
    key(engine::EventKeyboard::KeyCode::KEY_H);
    ASSERT_TRUE(runUntil([this] { return game()->getBoard().getShownHintPath() != nullptr; }, 1.0f));
    const engine::DrawNode* path = game()->getBoard().getShownHintPath();
    EXPECT_TRUE(path->isVisible());
    tapWidget(game()->getPauseButton());
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PAUSED; }, 1.0f));
    frames(2);
    ASSERT_TRUE(game()->getBoardCover()->isVisible());
    EXPECT_FALSE(path->isVisible());
    backKey();
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }, 1.0f));
    frames(1);
    ASSERT_EQ(game()->getBoard().getShownHintPath(), path);
    EXPECT_TRUE(path->isVisible());
}

}  // namespace
