/*
 * Checks the avatar node, which shows a placeholder until its remote picture has been downloaded,
 * and keeps it if that fails. Pictures are told apart by their width in pixels: the placeholder is
 * 8 wide, the downloaded ones have other widths. Downloads finish while frames are pumped, so
 * tests hold a reference to avatars they use across frames. The last test draws a masked avatar
 * offscreen and reads the pixels back.
 */
#include <gmock/gmock.h>

#include "Network/Avatar.h"
#include "RemoteImageFixture.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Color4B;

class AvatarTest : public RemoteImageFixture {
protected:
    void SetUp() override {
        RemoteImageFixture::SetUp();
        writePicture("placeholder.png", 8, 8, Color4B::BLUE);
    }
    // Encodes a filled picture as PNG and returns the bytes as a string, the form in which the
    // test server takes a body.
    std::string pngOf(int width, int height, const Color4B& fill) {
        const auto bytes = engine::PngWriter::encode(solidImage(width, height, fill));
        return std::string(bytes.begin(), bytes.end());
    }
    static int pictureWidth(Avatar* avatar) { return avatar->getSprite()->getTexture()->getPixelsWide(); }
    static bool downloadsDone() { return engine::HttpClient::getInstance()->pendingRequests() == 0; }
};

TEST_F(AvatarTest, AnAvatarWithoutDownloadShowsItsPicture) {
    Avatar* avatar = Avatar::create("placeholder.png");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(pictureWidth(avatar), 8);
    EXPECT_EQ(Avatar::create("missing.png"), nullptr);
}

TEST_F(AvatarTest, ThePlaceholderShowsUntilThePictureArrives) {
    server.set("/p/face.png", {200, pngOf(16, 16, Color4B::RED)});
    std::string url = server.url("/p/face.png");
    // The avatar is in no scene, so this reference keeps it alive while frames run.
    engine::RefPtr<Avatar> avatar(Avatar::create(url, "placeholder.png"));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->getUrl(), url);
    EXPECT_EQ(avatar->getPlaceholder(), "placeholder.png");
    EXPECT_EQ(pictureWidth(avatar.get()), 8);
    ASSERT_TRUE(pumpFramesUntil([&] { return pictureWidth(avatar.get()) == 16; }));
    EXPECT_EQ(avatar->getSprite()->getContentSize(), engine::Size(16, 16));

    // A second avatar of the same address shows the cached file at once.
    std::string again = server.url("/p/face.png");
    Avatar* cached = Avatar::create(again, "placeholder.png");
    EXPECT_EQ(pictureWidth(cached), 16);
    EXPECT_EQ(server.requestsFor("/p/face.png"), 1);
}

TEST_F(AvatarTest, AFailedOrUnreadableDownloadKeepsThePlaceholder) {
    // This body arrives with 200 but cannot be decoded, while the other address has no answer set.
    // Both ways of failing must leave the 8 pixel placeholder.
    server.set("/p/junk.png", {200, "not a picture"});
    std::string missing = server.url("/p/none.png");
    std::string junk = server.url("/p/junk.png");
    engine::RefPtr<Avatar> first(Avatar::create(missing, "placeholder.png"));
    engine::RefPtr<Avatar> second(Avatar::create(junk, "placeholder.png"));
    ASSERT_TRUE(pumpFramesUntil(downloadsDone));
    frames(1);
    EXPECT_EQ(pictureWidth(first.get()), 8);
    EXPECT_EQ(pictureWidth(second.get()), 8);
    std::string noPlaceholder = server.url("/p/face.png");
    // Without a usable placeholder no avatar is made at all, whatever the address.
    EXPECT_EQ(Avatar::create(noPlaceholder, "missing.png"), nullptr);
}

TEST_F(AvatarTest, APendingAvatarHoldsItselfUntilTheCompletion) {
    server.set("/p/late.png", {200, pngOf(4, 4, Color4B::RED)});
    std::string url = server.url("/p/late.png");
    Avatar* avatar = Avatar::create(url, "placeholder.png");
    engine::RefPtr<Avatar> watcher(avatar);
    frames(1);  // the automatic release has dropped the creator's reference
    // One reference is the watcher's, the other is the avatar's own for the running download.
    // Without it, an avatar dropped early would be gone when the completion calls back.
    EXPECT_EQ(avatar->getReferenceCount(), 2u);
    ASSERT_TRUE(pumpFramesUntil(downloadsDone));
    frames(1);
    EXPECT_EQ(avatar->getReferenceCount(), 1u);
    EXPECT_EQ(pictureWidth(avatar), 4);
}

TEST_F(AvatarTest, OpacityAndTextureGoToThePicture) {
    Avatar* avatar = Avatar::create("placeholder.png");
    avatar->setOpacity(100);
    EXPECT_EQ(avatar->getSprite()->getOpacity(), 100);
    // The avatar's own opacity stays at 255, because only the inner sprite takes the new value.
    EXPECT_EQ(avatar->getOpacity(), 255);
    writePicture("other.png", 3, 3, Color4B::RED);
    avatar->setTexture(engine::TextureCache::getInstance()->addImage("other.png"));
    EXPECT_EQ(pictureWidth(avatar), 3);
    avatar->setImage("missing.png");
    // A picture that cannot be loaded leaves the current one, 3 pixels wide, in place.
    EXPECT_EQ(pictureWidth(avatar), 3);
}

// Allows a difference of 2 per channel, so small rounding in drawing does not fail the test.
MATCHER_P3(IsRgb, r, g, b, "") {
    return std::abs(arg.r - r) <= 2 && std::abs(arg.g - g) <= 2 && std::abs(arg.b - b) <= 2;
}

TEST_F(AvatarTest, AMaskedPictureIsSeenOnlyThroughTheMask) {
    // The mask: an opaque left half, a transparent right half.
    std::vector<uint8_t> pixels(100 * 100 * 4, 255);
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) pixels[(y * 100 + x) * 4 + 3] = 0;
    writePicture("mask.png", engine::Image(100, 100, std::move(pixels), true));
    server.set("/p/big.png", {200, pngOf(100, 100, Color4B::RED)});

    auto renderer = engine::SdlRenderer::createOffscreen(1280, 720);
    ASSERT_NE(renderer, nullptr);
    engine::Director::getInstance()->setRenderer(renderer);
    engine::Scene* scene = runNewScene();
    std::string url = server.url("/p/big.png");
    Avatar* avatar = Avatar::createWithMask(url, "mask.png", "placeholder.png");
    ASSERT_NE(avatar, nullptr);
    avatar->setPosition(engine::Vec2(300, 300));
    scene->addChild(avatar);

    ASSERT_EQ(avatar->getChildrenCount(), 1u);
    auto* clip = dynamic_cast<engine::ClippingNode*>(avatar->getChildren().front());
    ASSERT_NE(clip, nullptr);
    // The negative order draws the clipped picture before the avatar's own content.
    EXPECT_EQ(clip->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.1f);
    EXPECT_EQ(clip->getStencil()->getPosition(), engine::Vec2(0, 0));

    ASSERT_TRUE(pumpFramesUntil([&] { return pictureWidth(avatar) == 100; }));
    frames(1);
    const engine::Image frame = renderer->readPixels();
    auto at = [&frame](int x, int y) {
        // Image rows count from the top and scene heights from the bottom, so y is flipped: in a
        // 720 high frame, 300 becomes row 419.
        const uint8_t* p = frame.pixelAt(x, frame.getHeight() - 1 - y);
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    // The 100 pixel picture is centred on x = 300 and covers 250 to 350. The mask's opaque half
    // ends at 300, so 260 and 275 show red, while 325 and 340 show the black background.
    EXPECT_THAT(at(275, 300), IsRgb(255, 0, 0));
    EXPECT_THAT(at(260, 340), IsRgb(255, 0, 0));
    EXPECT_THAT(at(325, 300), IsRgb(0, 0, 0));
    EXPECT_THAT(at(340, 260), IsRgb(0, 0, 0));
}

}  // namespace
