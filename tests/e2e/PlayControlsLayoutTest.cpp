#include <string>
#include <vector>

#include "Engine/GUI/GUIDialog.h"
#include "Engine/GameClient.h"
#include "Game/GUI/BoardView.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GameMenu.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/PlayControls.h"
#include "Game/Logic/BoardSize.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "GameScreenFixture.h"
#include "engine/ui/Button.h"

namespace {

class PlayControlsLayoutTest : public GameScreenFixture {
protected:
    void chooseBoardSize(int boardSize) {
        for (int taps = 0; taps < BoardSize::kCount && g_logic->getBoardSizeSetting() != boardSize; ++taps) {
            tapWidget(game()->getMenu()->getBoardSizeButton());
            frames(2);
        }
        ASSERT_EQ(g_logic->getBoardSizeSetting(), boardSize);
    }

    void leaveToMenu() {
        backKey();
        ASSERT_TRUE(runUntil([this] { return dynamic_cast<GUIDialog*>(topDialog()) != nullptr; }, 2.0f));
        seconds(0.5f);
        tapWidget(dynamic_cast<GUIDialog*>(topDialog())->getOkButton());
        ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == IDLE; }, 2.0f));
        seconds(1.0f);
    }

    // Fills every inner cell of a rows x cols board with pieces, in pairs side by side.
    void fillBoard(int rows, int cols) {
        std::vector<std::vector<int>> inner(static_cast<size_t>(rows - 4), std::vector<int>(cols - 4));
        for (size_t r = 0; r < inner.size(); ++r)
            for (size_t c = 0; c < inner[r].size(); ++c) inner[r][c] = 1 + static_cast<int>((r * 8 + c / 2) % 30);
        replaceBoard(rows, cols, inner);
    }

    // What a piece draws, in world space.
    static engine::Rect drawnBox(const Piece* piece) {
        const float width = BoardView::kCellWidth * piece->getScaleX();
        const float height = BoardView::kCellHeight * piece->getScaleY();
        const engine::Vec2 low = piece->getParent()->convertToWorldSpace(
            {piece->getPositionX() - width / 2, piece->getPositionY() - height / 2});
        return {low, engine::Size(width, height)};
    }

    static engine::Rect worldBox(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        return {low, box.size};
    }

    // The shuffle and undo buttons lie whole on the screen, apart, and over no piece.
    void checkControlsClearOfBoard(const std::string& board) {
        SCOPED_TRACE(board);
        frames(2);
        const PlayControls* controls = game()->getPlayControls();
        const engine::Rect buttons[] = {worldBox(controls->getShuffleButton()), worldBox(controls->getUndoButton())};
        EXPECT_FALSE(buttons[0].intersectsRect(buttons[1]));
        int piecesSeen = 0;
        for (const engine::Rect& button : buttons) {
            EXPECT_GE(button.getMinX(), 0);
            EXPECT_GE(button.getMinY(), 0);
            EXPECT_LE(button.getMaxX(), 1280);
            EXPECT_LE(button.getMaxY(), 720);
            for (const Piece* piece : game()->getPieces()) {
                if (piece->getPieceId() < 1 || !piece->isVisible()) continue;
                ++piecesSeen;
                EXPECT_FALSE(drawnBox(piece).intersectsRect(button))
                    << "piece of cell " << piece->getCellId() << " under a button at " << button.getMinX() << ", "
                    << button.getMinY();
            }
        }
        EXPECT_GT(piecesSeen, 0);
    }
};

// Every board a game can deal, from the menu's three classic sizes to the level boards that are
// as tall as any: the controls never cover a piece, and a tap on the bottom-left piece chooses it.
TEST_F(PlayControlsLayoutTest, ShuffleAndUndoCoverNoPieceOnAnyBoard) {
    adsOn = false;
    relaunchInLanguage(1);
    for (const int boardSize : {BoardSize::kSmall, BoardSize::kMedium, BoardSize::kLarge}) {
        chooseBoardSize(boardSize);
        startMode(0);
        checkControlsClearOfBoard("classic, board size " + std::to_string(boardSize));
        if (boardSize != BoardSize::kLarge) leaveToMenu();
    }
    const struct {
        int rows, cols;
    } levelBoards[] = {{13, 20}, {13, 16}, {12, 18}, {12, 16}, {9, 12}};
    for (const auto& board : levelBoards) {
        fillBoard(board.rows, board.cols);
        checkControlsClearOfBoard(std::to_string(board.rows) + " x " + std::to_string(board.cols));
    }

    // With a move to take back, the bottom-left piece of the tallest, widest board is still the
    // player's to choose.
    fillBoard(13, 20);
    playPair();
    ASSERT_GT(g_logic->getUndoSteps(), 0);
    const int score = g_logic->getScore();
    const int bottomLeft = (13 - 3) * 20 + 2;
    ASSERT_NE(view(bottomLeft), nullptr);
    const engine::Rect box = drawnBox(view(bottomLeft));
    tap({box.getMidX(), box.getMinY() + 3});
    frames(2);
    EXPECT_EQ(g_logic->getScore(), score);
    EXPECT_EQ(selectedCells(), std::vector<int>{bottomLeft});
}

}  // namespace
