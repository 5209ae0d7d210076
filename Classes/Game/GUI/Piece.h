#pragma once
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
class DrawNode;
class Sprite;
}  // namespace engine

// The view of one board cell: a tile with the piece's picture, a dark mark while the piece is
// chosen, and the hit test for touches. A view made for a cell without a piece stays empty
// (it still has a position, which paths through empty cells are drawn to).
class Piece : public engine::Node {
public:
    static Piece* create(int pieceId, int cellId, int backgroundIndex);
    using engine::Node::init;
    bool init(int pieceId, int cellId, int backgroundIndex);

    void loadTexture(int pieceId, int cellId, int backgroundIndex);
    void setPiece(int pieceId);
    void select();
    void unselect();
    bool isSelected() const;
    // A pair that no path joins: the piece stays marked, shakes for a moment, then is unmarked.
    void rejectChoice();
    bool isShaking() const;
    void hide();

    int getPieceId() const { return pieceId; }
    int getCellId() const { return cellId; }
    // Point in the parent's space; the tile's edges count as inside.
    bool containsPoint(const engine::Vec2& point) const;

    engine::Sprite* getBackground() const { return background; }
    engine::Sprite* getPicture() const { return picture; }
    // The outline drawn round a chosen piece, so the mark reads on light tiles too.
    engine::DrawNode* getSelectOutline() const { return selectOutline; }

    static constexpr float kShakeSeconds = 0.25f;

    static std::string backgroundFile(int backgroundIndex);
    static std::string pictureFile(int pieceId);

protected:
    Piece() = default;

private:
    void makeSelectOutline();
    void showMark(bool shown);
    void stopShaking();

    engine::Sprite* background = nullptr;
    engine::Sprite* picture = nullptr;
    int pieceId = -1;
    int cellId = -1;
    engine::ColorLayer* selectMask = nullptr;
    engine::DrawNode* selectOutline = nullptr;
};
