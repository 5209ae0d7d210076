/*
 * Draws the board held by g_logic as Piece nodes on the screen, along with the paths, hints,
 * keyboard cursor and pause cover that belong to it. The logic owns the values, and this view
 * copies them on deal, updateBoard and showAgain. Cell ids run row by row and serve as indices
 * into pieces, so the list has to stay in cell order. Positions come from cellPosition, which
 * shrinks large boards, and the cover and cursor are measured with the same functions to stay in
 * line with the pieces. A removed piece is hidden and not deleted, which keeps its place available
 * for drawing paths.
 */
#include "Game/GUI/BoardView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/PieceFlight.h"
#include "Game/GUI/ScreenWidgets.h"
#include "Game/Logic/BoardCursor.h"
#include "Game/Logic/GameLogic.h"
#include "Utils/Log.h"
#include "Utils/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr float kPieceFlySeconds = 0.5f;
constexpr float kPathSeconds = 0.1f;
// The pieces of the largest configured board, 9 rows of 16, fit under the HUD.
constexpr float kFitHeight = 9 * BoardView::kCellHeight;
// Both limits count only the inner cells, without the two border cells on each side.
constexpr float kFitWidth = 16 * BoardView::kCellWidth;
// The layout puts the board's middle this far below the layer's.
constexpr float kCentreDrop = 14;
constexpr float kPictureMarkSeconds = 1.2f;
const engine::Color4F kShownHintColor(0.1f, 0.45f, 1.0f, 1.0f);
// One below the paths, so a path line is drawn over the cover and not under it.
constexpr int kCoverZOrder = BoardView::kPathZOrder - 1;
// The paused board lies under the panels' own picture, never smaller than a medium board's (8 rows
// of 14 pieces), so that it shows round the pause panel and the leave question on every board of
// both modes.
constexpr const char* kCoverPicture = "res/Game/4_0000_Group-5.png";
constexpr float kCoverCaps = 60;
constexpr float kCoverMargin = 10;
constexpr int kCoverMinRows = 8;
constexpr int kCoverMinCols = 14;
constexpr float kCoverTitleSize = 44;
}  // namespace

BoardView::BoardView(engine::Node* screen) : screen(screen) {}

void BoardView::makeCover() {
    boardCover = engine::Node::create();
    coverPicture = engine::ImageView::create(kCoverPicture);
    // If either node is missing the cover stays unused; placeCover and cover test for both.
    if (!boardCover || !coverPicture) return;
    // Nine-slice scaling keeps the corners of the picture in shape while its middle stretches to
    // whatever size placeCover asks for.
    coverPicture->setScale9Enabled(true);
    coverPicture->setCapInsets(kCoverCaps, kCoverCaps, kCoverCaps, kCoverCaps);
    coverPicture->setAnchorPoint({0, 0});
    boardCover->addChild(coverPicture);
    coverTitle = ScreenWidgets::outlinedLabel("", kCoverTitleSize);
    if (coverTitle) boardCover->addChild(coverTitle);
    // Starts hidden and without a size: the board is not dealt yet, and deal calls placeCover when
    // it is.
    boardCover->setVisible(false);
    screen->addChild(boardCover, kCoverZOrder);
}

void BoardView::makeCursor(engine::Node* layer) {
    if (!layer) return;
    cursor = engine::DrawNode::create(4.0f);
    if (!cursor) return;
    cursor->setVisible(false);  // the play controls show it during a game
    layer->addChild(cursor);
}

// Acts only on a change, so uncovering a board that was not covered leaves the visibility of its
// pieces alone.
void BoardView::hidePiecesUnderCover(bool hidden) {
    // Under the opaque cover the pieces need no drawing, which frees a paused screen's frames of
    // the whole board. Pieces already gone stay hidden.
    if (hidden == piecesUnderCover) return;
    piecesUnderCover = hidden;
    for (Piece* piece : pieces)
        if (piece->getPieceId() > 0) piece->setVisible(!hidden);
}

engine::Rect BoardView::innerRect() const {
    const int* size = g_logic->getBoardSize();
    return innerRectOf(size[0], size[1], screen->getContentSize());
}

engine::Rect BoardView::innerRectOf(int rows, int cols, const engine::Size& layerSize) {
    // Rows and columns 0, 1 and the last two are border, so the inner corners are cell (2, 2) and
    // the cell three short of each count. A 12 by 18 board has inner rows 2 to 9 and columns 2 to
    // 15, that is 8 by 14.
    const engine::Vec2 topLeft = cellPosition(2, 2, rows, cols, layerSize);
    const engine::Vec2 bottomRight = cellPosition(rows - 3, cols - 3, rows, cols, layerSize);
    const float width = kCellWidth * boardScale(rows, cols);
    const float height = kCellHeight * boardScale(rows, cols);
    // Positions are cell centres, so half a cell is added on each side. Rows count downwards while
    // y grows upwards, which makes the last row the bottom edge.
    return {topLeft.x - width / 2, bottomRight.y - height / 2, bottomRight.x - topLeft.x + width,
            topLeft.y - bottomRight.y + height};
}

void BoardView::placeCover() {
    if (!boardCover || !coverPicture || pieces.empty()) return;
    // A smaller board lies under the medium board's cover, in its place: the same on every such board.
    const engine::Rect board = innerRect();
    // The four extra rows and columns are the border that innerRectOf takes off again.
    const engine::Rect medium = innerRectOf(kCoverMinRows + 4, kCoverMinCols + 4, screen->getContentSize());
    // The cover spans both rectangles plus the margin. If the board reached from 100 to 700 and
    // the medium one from 150 to 650, the left edge would be 90 and the width 710 - 90 = 620.
    const float left = std::min(board.getMinX(), medium.getMinX()) - kCoverMargin;
    const float bottom = std::min(board.getMinY(), medium.getMinY()) - kCoverMargin;
    const engine::Size coverSize(std::max(board.getMaxX(), medium.getMaxX()) + kCoverMargin - left,
                                 std::max(board.getMaxY(), medium.getMaxY()) + kCoverMargin - bottom);
    boardCover->setContentSize(coverSize);
    boardCover->setPosition(left, bottom);
    coverPicture->setContentSize(coverSize);
    if (coverTitle) coverTitle->setPosition(coverSize.width / 2, coverSize.height / 2);
}

void BoardView::cover(bool covered) {
    // Without a cover or pieces the request counts as uncovered, so pieces are not hidden with
    // nothing drawn in their place.
    covered = covered && boardCover && !pieces.empty();
    if (boardCover) boardCover->setVisible(covered);
    // In the player's language of the moment: it may change while the settings panel is down.
    if (covered && coverTitle) {
        const std::string title = ScreenText::get("PAUSE", "Paused");
        if (coverTitle->getString() != title) coverTitle->setString(title);
    }
    hidePiecesUnderCover(covered);
}

// One factor serves both directions, so the cells keep their proportions; the tighter direction
// decides and a small board is not enlarged. With 13 rows and 24 columns the 9 inner rows fit, but
// 20 inner columns against 16 give 0.8.
float BoardView::boardScale(int rows, int cols) {
    const float height = static_cast<float>(rows - 4) * kCellHeight;
    const float width = static_cast<float>(cols - 4) * kCellWidth;
    float scale = 1.0f;
    if (height > kFitHeight) scale = std::min(scale, kFitHeight / height);
    if (width > kFitWidth) scale = std::min(scale, kFitWidth / width);
    return scale;
}

float BoardView::getScale() const { return boardScale(g_logic->getBoardSize()[0], g_logic->getBoardSize()[1]); }

engine::Vec2 BoardView::cellPosition(int row, int col, int rows, int cols, const engine::Size& layerSize) {
    const engine::Vec2 place = unscaledPosition(row, col, rows, cols, layerSize);
    const float scale = boardScale(rows, cols);
    // A board that fits keeps its plain layout; only a shrunken one is moved to the common centre.
    if (scale >= 1.0f) return place;
    const engine::Vec2 first = unscaledPosition(2, 2, rows, cols, layerSize);
    const engine::Vec2 last = unscaledPosition(rows - 3, cols - 3, rows, cols, layerSize);
    // The middle of the inner cells is the fixed point of the shrinking, so the gaps between cells
    // shrink by the same factor as the pieces.
    const engine::Vec2 middle((first.x + last.x) / 2, (first.y + last.y) / 2);
    // Centred where the largest configured board (an odd number of rows) is: under the HUD.
    const float centreY = std::floor(layerSize.height * 0.5f) - kCentreDrop;
    // Across, the board keeps its own middle; in height that middle is replaced by the common one.
    return {middle.x + (place.x - middle.x) * scale, centreY + (place.y - middle.y) * scale};
}

engine::Vec2 BoardView::unscaledPosition(int row, int col, int rows, int cols, const engine::Size& layerSize) {
    // Halving the column count drops the remainder. Apart from rounding, an even number of columns
    // is centred on the layer, while an odd number lies half a cell to the right.
    const int x0 = static_cast<int>(layerSize.width * 0.5f) - (cols / 2) * static_cast<int>(kCellWidth) +
                   static_cast<int>(kCellWidth / 2);
    // Rows behave likewise: an odd number puts the middle row 14 below the layer's middle, and an
    // even number puts the board half a cell higher than that.
    const int y0 = static_cast<int>(layerSize.height * 0.5f) + (rows / 2) * static_cast<int>(kCellHeight) - 14;
    return {static_cast<float>(x0) + kCellWidth * static_cast<float>(col),
            static_cast<float>(y0) - kCellHeight * static_cast<float>(row)};
}

engine::Vec2 BoardView::cellPosition(int cellId) const {
    const int* size = g_logic->getBoardSize();
    // Keeps the division below from dividing by zero while the board has no size.
    const int cols = size[1] > 0 ? size[1] : 1;
    return cellPosition(cellId / cols, cellId % cols, size[0], cols, screen->getContentSize());
}

// Picks the cell from which a dealt piece sets out. It draws again until the cell differs from the
// piece's own, so the piece has a way to fly.
int BoardView::randomId(int cellId) const {
    const int rows = g_logic->getBoardSize()[0];
    const int cols = g_logic->getBoardSize()[1];
    // A board too small to hold another cell in its inner rows keeps the view in place.
    if (rows < 4 || cols < 4) return cellId;
    int other = cellId;
    do {
        const int r = Utils::random(2, rows - 2);
        const int c = Utils::random(2, cols - 2);
        // The reverse of the split in cellPosition: row 3, column 5 of an 18-column board is cell
        // 59.
        other = c + cols * r;
    } while (other == cellId);
    return other;
}

void BoardView::deal() {
    cleanPiece();
    // Drawn once per deal, so all pieces of a board share one background.
    const int background = Utils::random(0, 2);
    const float scale = getScale();
    const int count = g_logic->getBoardSize()[0] * g_logic->getBoardSize()[1];
    pieces.reserve(static_cast<size_t>(count));
    // Border and empty cells get a view as well; the paths need their positions.
    for (int cellId = 0; cellId < count; ++cellId) {
        const int value = g_logic->getPiece(cellId);
        QLOG("PieceId %d - %d", value, background);
        Piece* piece = Piece::create(value, cellId, background);
        if (!piece) continue;
        piece->setScale(scale);
        piece->setPosition(cellPosition(randomId(cellId)));
        // The delay follows the last digit of the cell id: cell 27 sets out after 0.07 seconds.
        // With half a second of flight, the last pieces arrive after 0.59 seconds.
        piece->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(cellId % 10) * 0.01f),
                                                  engine::MoveTo::create(kPieceFlySeconds, cellPosition(cellId))));
        screen->addChild(piece);
        pieces.push_back(piece);
    }
    // Needs the pieces in the list, since placeCover does nothing for an empty board.
    placeCover();
}

void BoardView::cleanPiece() {
    // The pieces leave the screen before the list drops the pointers, which are needed to find
    // them.
    for (Piece* piece : pieces) piece->removeFromParent();
    pieces.clear();
}

// An id outside the list gives nullptr, so callers can pass ids such as -1 without a test of their
// own.
Piece* BoardView::pieceOf(int cellId) const {
    return cellId >= 0 && cellId < static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(cellId)] : nullptr;
}

Piece* BoardView::pieceAt(const engine::Vec2& point) const {
    for (Piece* piece : pieces)
        if (piece->containsPoint(point)) return piece;
    return nullptr;
}

// Sets the picture of filled cells and hides empty ones, but does not make a hidden view visible
// again; showAgain adds that step.
void BoardView::updateBoard() {
    for (size_t cellId = 0; cellId < pieces.size(); ++cellId) {
        const int value = g_logic->getPiece(static_cast<int>(cellId));
        if (value >= 1)
            pieces[cellId]->setPiece(value);
        else
            pieces[cellId]->hide();
    }
}

// The board's views only ever lose pieces in play; an undo brings pieces back onto cells
// whose views were hidden.
void BoardView::showAgain() {
    updateBoard();
    for (size_t cellId = 0; cellId < pieces.size(); ++cellId) {
        // Marks from before belong to the old arrangement, so they are cleared on filled and empty
        // cells alike.
        pieces[cellId]->unselect();
        if (g_logic->getPiece(static_cast<int>(cellId)) >= 1) pieces[cellId]->setVisible(true);
    }
}

void BoardView::shuffleIn() {
    // The old picture ids are noted before showAgain overwrites them, because the flight is worked
    // out from both arrangements. A cell whose piece is not visible counts as 0, so no piece sets
    // out from it.
    std::vector<int> before(pieces.size(), 0);
    for (size_t cellId = 0; cellId < pieces.size(); ++cellId)
        if (pieces[cellId]->isVisible()) before[cellId] = pieces[cellId]->getPieceId();
    showAgain();
    PieceFlight::fly(pieces, PieceFlight::origins(before, *g_logic->getBoard()),
                     [this](int cellId) { return cellPosition(cellId); });
}

void BoardView::displayPath(const std::vector<int>& cells) {
    engine::DrawNode* path = engine::DrawNode::create(4.0f);
    screen->addChild(path, kPathZOrder);
    // Each line joins two neighbouring cells of the list, so five cells give four lines. The
    // corners may be empty cells, whose hidden views still know their position.
    for (size_t i = 1; i < cells.size(); ++i) {
        Piece* from = pieceOf(cells[i - 1]);
        Piece* to = pieceOf(cells[i]);
        if (from && to) path->drawLine(from->getPosition(), to->getPosition(), engine::Color4F(1, 0, 0, 1));
    }
    // The node removes itself after a tenth of a second, so no pointer to it is kept.
    path->runAction(engine::Sequence::create(engine::DelayTime::create(kPathSeconds), engine::RemoveSelf::create()));
}

void BoardView::showHintPath(const std::vector<int>& cells) {
    // Comes before the length test, so a call with an empty path simply takes the shown hint away.
    clearShownHint();
    if (cells.size() < 2) return;
    // Unlike the line of displayPath, this one has no timer and is kept until clearShownHint
    // removes it.
    shownHintPath = engine::DrawNode::create(4.0f);
    screen->addChild(shownHintPath, kPathZOrder);
    for (size_t i = 1; i < cells.size(); ++i) {
        Piece* from = pieceOf(cells[i - 1]);
        Piece* to = pieceOf(cells[i]);
        if (from && to) shownHintPath->drawSegment(from->getPosition(), to->getPosition(), 2.5f, kShownHintColor);
    }
    // Only the two ends are remembered: they are the pieces to unmark later, and the cells between
    // are just the way.
    shownHintCells = {cells.front(), cells.back()};
}

void BoardView::clearShownHint() {
    if (shownHintPath) shownHintPath->removeFromParent();
    // Reset at once, so a second call does not touch a node that has already been removed.
    shownHintPath = nullptr;
    unmarkUnlessChosen(shownHintCells);
    shownHintCells.clear();
}

// The player's own choice looks the same as a mark, so cells the logic lists as chosen are passed
// over.
void BoardView::unmarkUnlessChosen(const std::vector<int>& cells) {
    const std::vector<int>& chosen = g_logic->getChosenCells();
    for (int cellId : cells)
        if (std::find(chosen.begin(), chosen.end(), cellId) == chosen.end())
            if (Piece* piece = pieceOf(cellId)) piece->unselect();
}

void BoardView::markPictureAt(const engine::Vec2& point) {
    Piece* piece = pieceAt(point);
    if (!piece) return;
    std::vector<int> cells;
    // Marks the piece under the point as well as its visible twins, since it matches its own
    // picture.
    for (Piece* other : pieces)
        if (other->isVisible() && other->getPieceId() == piece->getPieceId()) {
            other->select();
            cells.push_back(other->getCellId());
        }
    // A moment later they are unmarked, unless chosen since or shown by a hint.
    screen->runAction(engine::Sequence::create(
        engine::DelayTime::create(kPictureMarkSeconds), engine::CallFunc::create([this, cells] {
            std::vector<int> unmark = cells;
            std::erase_if(unmark, [this](int cellId) {
                return std::find(shownHintCells.begin(), shownHintCells.end(), cellId) != shownHintCells.end();
            });
            unmarkUnlessChosen(unmark);
        })));
}

void BoardView::select(int cellId) {
    if (Piece* piece = pieceOf(cellId)) piece->select();
}

void BoardView::unselect(const std::vector<int>& cells) {
    // Two different cells are a failed pair and get the reject effect. One cell, or the same cell
    // twice, is a choice taken back and is only unmarked.
    const bool wrongPair = cells.size() == 2 && cells[0] != cells[1];
    for (int cellId : cells) {
        Piece* piece = pieceOf(cellId);
        if (!piece) continue;
        if (wrongPair)
            piece->rejectChoice();
        else
            piece->unselect();
    }
}

void BoardView::moveCursor(int dRow, int dCol) {
    const std::vector<int>& board = *g_logic->getBoard();
    const int* size = g_logic->getBoardSize();
    // The first key press only places the cursor on the first piece; its direction counts from the
    // second press on.
    if (cursorCell < 0)
        cursorCell = BoardCursor::firstPiece(board);
    else
        cursorCell = BoardCursor::step(board, size[0], size[1], cursorCell, dRow, dCol);
    drawCursor();
}

void BoardView::resetCursor() {
    // Below zero means no cell, so drawCursor clears the frame and the next move starts from the
    // first piece again.
    cursorCell = -1;
    drawCursor();
}

void BoardView::showCursor(bool shown) {
    if (cursor) cursor->setVisible(shown);
}

// A visible node is not enough: before the first move there is no cell to act on.
bool BoardView::isCursorShown() const { return cursor && cursor->isVisible() && cursorCell >= 0; }

void BoardView::drawCursor() {
    if (!cursor) return;
    // The node keeps what was drawn on it, so the old frame has to go before the new one, also
    // when there is no cell any more.
    cursor->clear();
    if (cursorCell < 0) return;
    const engine::Vec2 centre = cellPosition(cursorCell);
    // Half a cell at the board's scale, so the frame fits the shrunken cells of a large board too.
    const engine::Vec2 half(kCellWidth * getScale() / 2, kCellHeight * getScale() / 2);
    cursor->drawRect(centre - half, centre + half, engine::Color4F(1.0f, 0.9f, 0.1f, 1.0f));
}
