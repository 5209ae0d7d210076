/*
 * Builds a cell's view as a tile sprite with the picture and the golden mask as the tile's
 * children, so both are placed in the tile's coordinates. create runs init, which goes through
 * loadTexture to setPiece; later setPiece calls swap the picture in place. A view made with an id
 * below 1 has no sprites, so the methods test for null before using one.
 */
#include "Game/GUI/Piece.h"

#include "Utils/Log.h"
#include "Utils/Utils.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kPictureScale = 0.7f;
constexpr float kPictureOffset = 4.0f;
// A light golden veil: the chosen animal stays recognisable under it.
constexpr uint8_t kMaskOpacity = 110;
const engine::Color4B kMaskColor(255, 214, 64, kMaskOpacity);
}  // namespace

Piece* Piece::create(int pieceId, int cellId, int backgroundIndex) {
    auto* piece = new Piece();
    return engine::autoreleaseIfInitialised(piece, piece->init(pieceId, cellId, backgroundIndex));
}

bool Piece::init(int pieceId, int cellId, int backgroundIndex) {
    if (!engine::Node::init()) return false;
    loadTexture(pieceId, cellId, backgroundIndex);
    return true;
}

std::string Piece::backgroundFile(int backgroundIndex) {
    return "res/Game/Piece/BG" + Utils::num2str(backgroundIndex) + ".png";
}

std::string Piece::pictureFile(int pieceId) { return "res/Game/Piece/piece" + Utils::num2str(pieceId) + ".png"; }

void Piece::loadTexture(int pieceId, int cellId, int backgroundIndex) {
    // Returns before either id is stored, so a new view for an empty cell reports -1 for its cell
    // too.
    if (pieceId < 1) return;
    this->pieceId = pieceId;
    this->cellId = cellId;
    background = engine::Sprite::create(backgroundFile(backgroundIndex));
    if (!background) {
        QLOG("missing tile %s", backgroundFile(backgroundIndex).c_str());
        return;
    }
    background->setPosition(engine::Vec2::ZERO);
    addChild(background);
    // The picture joins the tile before the mask does, so the mask lies over it.
    setPiece(pieceId);
    selectMask = engine::ColorLayer::create(kMaskColor);
    selectMask->setContentSize(background->getContentSize());
    selectMask->setVisible(false);
    background->addChild(selectMask);
}

// Also clears the selection, but does not make a hidden view visible again.
void Piece::setPiece(int pieceId) {
    if (pieceId <= 0 || !background) return;
    this->pieceId = pieceId;
    if (picture) {
        picture->setTexture(pictureFile(pieceId));
    } else if ((picture = engine::Sprite::create(pictureFile(pieceId)))) {
        const engine::Size& tile = background->getContentSize();
        picture->setScale(kPictureScale);
        // Shifted 4 left and 4 up from the centre: on a 60 by 80 tile the picture sits at (26,
        // 44).
        picture->setPosition(tile.width * 0.5f - kPictureOffset, tile.height * 0.5f + kPictureOffset);
        background->addChild(picture);
    } else {
        QLOG("missing picture %s", pictureFile(pieceId).c_str());
    }
    if (selectMask) selectMask->setVisible(false);
}

void Piece::select() {
    if (selectMask) selectMask->setVisible(true);
}

void Piece::unselect() {
    if (selectMask) selectMask->setVisible(false);
}

bool Piece::isSelected() const { return selectMask && selectMask->isVisible(); }

// The id of -1 makes containsPoint refuse touches; showing the node again does not bring the id
// back, setPiece does.
void Piece::hide() {
    pieceId = -1;
    setVisible(false);
}

bool Piece::containsPoint(const engine::Vec2& point) const {
    if (pieceId < 1 || !background) return false;
    QLOG("touch pieceId check containsPoint");
    const engine::Size& size = background->getContentSize();
    // The node's position is the tile's centre: at (100, 100) a 60 by 80 tile starts at (70, 60).
    // The node's own scale is not counted.
    const engine::Vec2 origin(getPositionX() - size.width / 2, getPositionY() - size.height / 2);
    return engine::Rect(origin, size).containsPoint(point);
}
