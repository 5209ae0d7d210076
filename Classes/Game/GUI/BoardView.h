#pragma once
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class DrawNode;
class ImageView;
class Label;
class Node;
}  // namespace engine

class Piece;

// The board on the game screen: one Piece per cell, the path of a match, the cover that hides
// a paused board and the keyboard cursor. It draws what the rules hold and never changes it.
class BoardView {
public:
    static constexpr float kCellWidth = 62.0f;
    static constexpr float kCellHeight = 68.0f;
    // Under the HUD, which stays under the panels the layer manager opens (z-order 500).
    static constexpr int kPathZOrder = 400;

    // The views go into `screen`, the layer whose content size lays out the cells.
    explicit BoardView(engine::Node* screen);

    void makeCover();
    // The keyboard cursor is drawn in `layer`, a node over the HUD.
    void makeCursor(engine::Node* layer);

    // Deals the views of a new board: each flies in from another cell.
    void deal();
    void cleanPiece();
    void updateBoard();
    // After an undo or a shuffle: pieces may come back onto cells whose views were hidden.
    void showAgain();
    // After a shuffle: as showAgain, and each piece flies from a place its picture had.
    void shuffleIn();
    void displayPath(const std::vector<int>& cells);
    // A shown hint: its path stays drawn (and its pair marked) until clearShownHint.
    void showHintPath(const std::vector<int>& cells);
    void clearShownHint();
    engine::DrawNode* getShownHintPath() const { return shownHintPath; }
    // Marks every piece of the picture under the point (in the screen's space) for a moment.
    void markPictureAt(const engine::Vec2& point);
    void select(int cellId);
    // Two different cells are a pair no path joins: both shake, still marked, before they let go.
    void unselect(const std::vector<int>& cells);
    // The cover lies over the board while the game is paused: the panels' picture, titled.
    void cover(bool covered);

    // The first arrow only brings the cursor up, on the first piece.
    void moveCursor(int dRow, int dCol);
    void resetCursor();
    void showCursor(bool shown);
    // -1 until an arrow key is pressed in a game.
    int getCursorCell() const { return cursorCell; }
    bool isCursorShown() const;

    int randomId(int cellId) const;
    // Where the view of a cell stands on a board of rows x cols in this layer.
    engine::Vec2 cellPosition(int cellId) const;
    static engine::Vec2 cellPosition(int row, int col, int rows, int cols, const engine::Size& layerSize);
    // 1 for every board up to the largest configured one (9 x 16 pieces); a larger board is
    // drawn smaller, pieces and spacing alike, round the same centre.
    static float boardScale(int rows, int cols);

    Piece* pieceAt(const engine::Vec2& point) const;
    Piece* pieceOf(int cellId) const;
    const std::vector<Piece*>& getPieces() const { return pieces; }
    engine::Node* getCover() const { return boardCover; }
    // The inner board (without the wall and corridor rings), from the outer edges of its cells.
    engine::Rect innerRect() const;
    // The same for a board of rows x cols (both rings included) in a layer of that size.
    static engine::Rect innerRectOf(int rows, int cols, const engine::Size& layerSize);
    float getScale() const;

private:
    void placeCover();
    static engine::Vec2 unscaledPosition(int row, int col, int rows, int cols, const engine::Size& layerSize);
    void hidePiecesUnderCover(bool hidden);
    void drawCursor();
    // Unmarks the cells the player has not chosen.
    void unmarkUnlessChosen(const std::vector<int>& cells);

    engine::Node* screen;
    std::vector<Piece*> pieces;
    engine::Node* boardCover = nullptr;
    engine::ImageView* coverPicture = nullptr;
    engine::Label* coverTitle = nullptr;
    bool piecesUnderCover = false;
    engine::DrawNode* cursor = nullptr;
    int cursorCell = -1;
    engine::DrawNode* shownHintPath = nullptr;
    std::vector<int> shownHintCells;
};
