/*
 * Builds and drives the view of one board cell. The Piece node carries the cell's position; the
 * tile is its child, and picture, veil and outline hang on the tile, so a shake moves them
 * together. loadTexture builds that tree, and setPiece later only swaps the picture. Marking goes
 * through showMark, after any running shake has been stopped, and the veil's visibility is itself
 * the selected state, with no flag beside it.
 */
#include "Game/GUI/Piece.h"

#include <vector>

#include "Game/GUI/TileSet.h"
#include "Utils/Log.h"
#include "Utils/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kPictureScale = 0.7f;
constexpr float kPictureOffset = 4.0f;
// A light golden veil: the chosen animal stays recognisable under it.
constexpr uint8_t kMaskOpacity = 110;
const engine::Color4B kMaskColor(255, 214, 64, kMaskOpacity);
// A dark band inside a golden one: one of the two stands out on every tile, at every size.
constexpr float kOutlineWidth = 5.0f;
constexpr float kOutlineInset = 2.0f;
const engine::Color4F kOutlineColor(1.0f, 0.72f, 0.0f, 1.0f);
const engine::Color4F kOutlineShadow(0.35f, 0.18f, 0.0f, 1.0f);
constexpr int kShakeTag = 0x5A4B;
constexpr float kShakeDistance = 5.0f;
constexpr int kShakeSwings = 5;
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

// The animals "res/Game/Piece/piece<n>.png" unless the player chose the high-contrast set.
std::string Piece::pictureFile(int pieceId) { return TileSet::pictureFile(pieceId); }

void Piece::loadTexture(int pieceId, int cellId, int backgroundIndex) {
    // A cell without a piece gets no tile and keeps both ids at -1; the other methods test
    // background for null because of this.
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
    // The picture goes in before the veil and the outline, so that these lie over it. The unselect
    // at the end of setPiece runs while both are still null, which showMark allows for.
    setPiece(pieceId);
    selectMask = engine::ColorLayer::create(kMaskColor);
    selectMask->setContentSize(background->getContentSize());
    selectMask->setVisible(false);
    background->addChild(selectMask);
    makeSelectOutline();
}

void Piece::makeSelectOutline() {
    const engine::Size& tile = background->getContentSize();
    selectOutline = engine::DrawNode::create(kOutlineWidth);
    // The corners lie on the middle of the line, so half its width is added: 2 + 2.5 = 4.5, a
    // golden band from 2 to 7 inside the edge.
    const float outer = kOutlineInset + kOutlineWidth / 2;
    selectOutline->drawRect({outer, outer}, {tile.width - outer, tile.height - outer}, kOutlineColor);
    selectOutline->setLineWidth(2.0f);
    const float inner = outer + kOutlineWidth / 2 + 1.0f;
    selectOutline->drawRect({inner, inner}, {tile.width - inner, tile.height - inner}, kOutlineShadow);
    selectOutline->setVisible(false);
    background->addChild(selectOutline);
}

void Piece::showMark(bool shown) {
    if (selectMask) selectMask->setVisible(shown);
    if (selectOutline) selectOutline->setVisible(shown);
}

void Piece::setPiece(int pieceId) {
    // Ids of 0 and below are ignored, not taken as "empty"; hide is the way to empty a view.
    if (pieceId <= 0 || !background) return;
    this->pieceId = pieceId;
    if (picture) {
        picture->setTexture(pictureFile(pieceId));
    } else if ((picture = engine::Sprite::create(pictureFile(pieceId)))) {
        const engine::Size& tile = background->getContentSize();
        picture->setScale(kPictureScale);
        picture->setPosition(tile.width * 0.5f - kPictureOffset, tile.height * 0.5f + kPictureOffset);
        background->addChild(picture);
    } else {
        QLOG("missing picture %s", pictureFile(pieceId).c_str());
    }
    // A changed picture starts unmarked, and a shake begun for the old one is cut short.
    unselect();
}

void Piece::select() {
    stopShaking();
    showMark(true);
}

void Piece::unselect() {
    stopShaking();
    showMark(false);
}

bool Piece::isSelected() const { return selectMask && selectMask->isVisible(); }

// The tile swings from side to side while the view itself keeps its place, which paths and
// touches are measured from.
void Piece::rejectChoice() {
    if (!background) return;
    // The swings are relative moves, so a second rejection has to start from the centre, or the
    // leftover offset would stay.
    stopShaking();
    showMark(true);
    const float swing = kShakeSeconds / kShakeSwings;
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 0; i < kShakeSwings; ++i) {
        // The first and last swings are single, those between double: +5, -10, +10, -10, +5 adds
        // up to 0, so the tile ends where it began.
        const float distance = (i == 0 || i == kShakeSwings - 1 ? 1.0f : 2.0f) * kShakeDistance;
        steps.push_back(engine::MoveBy::create(swing, {i % 2 == 0 ? distance : -distance, 0.0f}));
    }
    steps.push_back(engine::CallFunc::create([this] { unselect(); }));
    engine::Sequence* shake = engine::Sequence::createWithVector(steps);
    shake->setTag(kShakeTag);
    background->runAction(shake);
}

bool Piece::isShaking() const { return background && background->getActionByTag(kShakeTag) != nullptr; }

void Piece::stopShaking() {
    if (!background || !isShaking()) return;
    background->stopActionByTag(kShakeTag);
    // A shake stopped in mid-swing leaves the tile off centre.
    background->setPosition(engine::Vec2::ZERO);
}

void Piece::hide() {
    unselect();
    // With -1 containsPoint refuses every touch. The tile and picture stay for a later setPiece,
    // which does not make the view visible again.
    pieceId = -1;
    setVisible(false);
}

bool Piece::containsPoint(const engine::Vec2& point) const {
    if (pieceId < 1 || !background) return false;
    QLOG("touch pieceId check containsPoint");
    // A view drawn smaller (on a board larger than the configured ones) answers for what is drawn.
    const engine::Size size(background->getContentSize().width * getScaleX(),
                            background->getContentSize().height * getScaleY());
    // The position is the tile's middle, so half the drawn size is taken off: a tile 80 wide at
    // scale 0.5, placed at x 100, answers from 80 to 120.
    const engine::Vec2 origin(getPositionX() - size.width / 2, getPositionY() - size.height / 2);
    return engine::Rect(origin, size).containsPoint(point);
}
