/*
 * Checks the view of a single board piece through its getters: the tile and picture sprites, the
 * selection mask and outline, the ids, the touch area and the shake after a rejected choice. The
 * fixture renews the Director around each test and loads real images from the source tree, so
 * sizes and textures are those of the actual assets. A last test covers PieceFlight::origins,
 * which works on plain vectors of cells and needs no scene.
 */
#include <gtest/gtest.h>

#include "Game/GUI/Piece.h"
#include "Game/GUI/PieceFlight.h"
#include "LogCapture.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

namespace {

class PieceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        engine::FileUtils::setDelegate(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_SOURCE_DIR "/assets");
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    // The texture checks compare pointers, so they rely on the cache returning the same object for
    // a path that a piece has already loaded.
    static engine::Texture2D* texture(const std::string& file) {
        return engine::Director::getInstance()->getTextureCache()->addImage(file);
    }
    // The view's mask is the background's child that is neither the picture.
    static engine::Node* mask(Piece* piece) {
        // Takes the first child other than the picture, so it depends on the mask being added to
        // the tile ahead of any further child.
        for (engine::Node* child : piece->getBackground()->getChildren())
            if (child != piece->getPicture()) return child;
        return nullptr;
    }
};

TEST_F(PieceTest, EmptyViewHasNothingAndNeverTakesATouch) {
    // The arguments are picture, cell and tile style. Picture 0 makes an empty view, and even the
    // given cell 17 is dropped: getCellId() answers -1.
    Piece* piece = Piece::create(0, 17, 1);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getChildrenCount(), 0u);
    EXPECT_EQ(piece->getPieceId(), -1);
    EXPECT_EQ(piece->getCellId(), -1);
    EXPECT_FALSE(piece->containsPoint(piece->getPosition()));
    piece->setPiece(4);  // no tile: stays empty
    EXPECT_EQ(piece->getPieceId(), -1);
    piece->select();
    EXPECT_FALSE(piece->isSelected());
}

TEST_F(PieceTest, ShowsTileAndPictureScaledAndOffset) {
    Piece* piece = Piece::create(5, 30, 2);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getPieceId(), 5);
    EXPECT_EQ(piece->getCellId(), 30);
    engine::Sprite* tile = piece->getBackground();
    engine::Sprite* picture = piece->getPicture();
    ASSERT_TRUE(tile && picture);
    EXPECT_EQ(tile->getTexture(), texture("res/Game/Piece/BG2.png"));
    EXPECT_EQ(picture->getTexture(), texture("res/Game/Piece/piece5.png"));
    EXPECT_EQ(tile->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(tile->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(picture->getParent(), tile);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.7f);
    const engine::Size size = tile->getContentSize();
    EXPECT_EQ(size, engine::Size(62, 68));
    // The picture sits 4 left of and 4 above the tile's centre: for 62 x 68 that is (27, 38).
    EXPECT_EQ(picture->getPosition(), engine::Vec2(size.width / 2 - 4, size.height / 2 + 4));
    engine::Node* selectMask = mask(piece);
    ASSERT_NE(selectMask, nullptr);
    EXPECT_EQ(selectMask->getContentSize(), size);
    // A light golden veil, so the chosen animal stays recognisable.
    EXPECT_EQ(selectMask->getOpacity(), 110);
    EXPECT_EQ(selectMask->getColor(), engine::Color3B(255, 214, 64));
    EXPECT_FALSE(selectMask->isVisible());
}

TEST_F(PieceTest, SetPieceSwapsThePictureAndClearsTheMark) {
    Piece* piece = Piece::create(5, 30, 0);
    engine::Sprite* picture = piece->getPicture();
    piece->select();
    EXPECT_TRUE(piece->isSelected());
    piece->setPiece(7);
    // The sprite stays the same object and only its texture changes, so a pointer taken earlier
    // remains valid.
    EXPECT_EQ(piece->getPicture(), picture);
    EXPECT_EQ(picture->getTexture(), texture("res/Game/Piece/piece7.png"));
    EXPECT_EQ(piece->getPieceId(), 7);
    EXPECT_FALSE(piece->isSelected());
    // Ids below 1 change nothing; the view keeps picture 7.
    piece->setPiece(0);  // ignored
    piece->setPiece(-3);
    EXPECT_EQ(piece->getPieceId(), 7);
    piece->unselect();
    EXPECT_FALSE(piece->isSelected());
}

TEST_F(PieceTest, HitTestIncludesTheEdgesAndEndsWithHide) {
    Piece* piece = Piece::create(3, 12, 1);
    piece->setPosition(423, 482);
    LogCapture log;
    struct Case {
        float x, y;
        bool inside;
    };
    // The 62 x 68 tile is centred on (423, 482), so it spans x from 392 to 454 and y from 448 to
    // 516. The first row holds the centre and three corners, the second a point just past each
    // side.
    const Case cases[] = {{423, 482, true},     {392, 448, true},     {454, 516, true},     {392, 516, true},
                          {391.9f, 482, false}, {454.1f, 482, false}, {423, 447.9f, false}, {423, 516.1f, false}};
    for (const Case& c : cases) EXPECT_EQ(piece->containsPoint({c.x, c.y}), c.inside) << c.x << "," << c.y;
    // One line is logged per check, hit or miss: four inside and four outside make 8.
    EXPECT_EQ(log.countMessage("touch pieceId check containsPoint"), 8);

    piece->hide();
    EXPECT_FALSE(piece->isVisible());
    EXPECT_EQ(piece->getPieceId(), -1);
    for (const Case& c : cases) EXPECT_FALSE(piece->containsPoint({c.x, c.y}));
}

TEST_F(PieceTest, MissingPictureFilesLeaveAnEmptyButSafeView) {
    // Style 9 has no tile image. Creation still succeeds, and the later calls have to cope with a
    // view that has no background.
    Piece* noTile = Piece::create(5, 30, 9);
    ASSERT_NE(noTile, nullptr);
    EXPECT_EQ(noTile->getBackground(), nullptr);
    EXPECT_FALSE(noTile->containsPoint(noTile->getPosition()));
    noTile->select();
    noTile->setPiece(2);

    // Picture 99 has no file, but its tile loads; the hit test goes by the tile, so the view still
    // takes touches.
    Piece* noPicture = Piece::create(99, 30, 0);
    ASSERT_NE(noPicture, nullptr);
    EXPECT_EQ(noPicture->getPicture(), nullptr);
    EXPECT_TRUE(noPicture->containsPoint(noPicture->getPosition()));
}

}  // namespace

namespace {

// The chosen mark is a tint and an outline; a rejected choice keeps both while it shakes, and a
// new choice of the same piece ends the shake with the mark kept.
TEST_F(PieceTest, MarkHasAnOutlineAndARejectedChoiceShakesMarked) {
    Piece* piece = Piece::create(5, 30, 0);
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(piece->getSelectOutline(), nullptr);
    EXPECT_FALSE(piece->getSelectOutline()->isVisible());
    piece->select();
    EXPECT_TRUE(piece->getSelectOutline()->isVisible());
    piece->unselect();
    EXPECT_FALSE(piece->getSelectOutline()->isVisible());

    // The piece was unselected just before, so rejectChoice() sets the mark itself as well as
    // starting the shake.
    piece->rejectChoice();
    EXPECT_TRUE(piece->isSelected());
    EXPECT_TRUE(piece->getSelectOutline()->isVisible());
    EXPECT_TRUE(piece->isShaking());
    piece->select();
    EXPECT_FALSE(piece->isShaking());
    EXPECT_TRUE(piece->isSelected());
    // The shake displaces the tile inside the piece, so ending it must also put the tile back at
    // the origin.
    EXPECT_EQ(piece->getBackground()->getPosition(), engine::Vec2::ZERO);

    // Both ways of dropping the mark must stop a running shake too. hide comes last because it
    // empties the piece, and the next round's rejectChoice() needs one that still shows a picture.
    for (void (Piece::*end)() : {&Piece::unselect, &Piece::hide}) {
        piece->rejectChoice();
        (piece->*end)();
        EXPECT_FALSE(piece->isShaking());
        EXPECT_FALSE(piece->isSelected());
        EXPECT_EQ(piece->getBackground()->getPosition(), engine::Vec2::ZERO);
    }
}

}  // namespace

namespace {

// A shuffle keeps the pictures and moves them: each piece flies from a cell that held its
// picture, every old cell used once.
TEST(PieceFlightTest, OriginsPairEachPictureWithACellThatHeldIt) {
    const std::vector<int> before = {-1, 0, 1, 2, 1, 2, 0, 3};
    const std::vector<int> after = {-1, 0, 2, 1, 2, 1, 3, 0};
    const std::vector<int> from = PieceFlight::origins(before, after);
    ASSERT_EQ(from.size(), after.size());
    // Equal pictures are matched in ascending cell order: the 1 now in cell 3 comes from cell 2
    // and the 1 in cell 5 from cell 4. Cell 7 appears twice because picture 3 flew from it to cell
    // 6, while cell 7 itself is now empty and names its own index.
    EXPECT_EQ(from, (std::vector<int>{0, 1, 3, 2, 5, 4, 7, 7}));
    for (size_t cell = 0; cell < after.size(); ++cell) {
        if (after[cell] >= 1) {
            EXPECT_EQ(before[static_cast<size_t>(from[cell])], after[cell]) << cell;
        }
    }
    // A picture that was not there comes from its own cell.
    EXPECT_EQ(PieceFlight::origins({0, 0}, {0, 4}), (std::vector<int>{0, 1}));
}

}  // namespace
