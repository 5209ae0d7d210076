/*
 * Follows pictures from a file to a texture and out of the cache again: loads made at once, on a
 * loading thread, inline or in steps, then textures dropped at scene changes and pixels let go
 * once a backend holds them. Asynchronous results come back through the scheduler's main-thread
 * queue, so a test makes its requests, runs frames, and only then looks at the variables its
 * callbacks filled. Where the number of file reads matters, a counting file layer is put in place
 * first and its counter compared. The image tests without a stage build bare headers in memory and
 * hand them straight to the decoder.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "LogCapture.h"
#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

namespace {

using namespace engine;

// Counts every read, as the decrypting file layer would see them.
class CountingFileUtils : public FileUtils {
public:
    // The counter is shared because this object is handed over to FileUtils while the test keeps
    // reading the count, and atomic because files are also read on the loading thread.
    explicit CountingFileUtils(std::shared_ptr<std::atomic<int>> reads) : m_reads(std::move(reads)) {}
    Status getContents(const std::string& filename, std::vector<unsigned char>& buffer) const override {
        // Counted before the read is tried, so a read that fails counts as well.
        ++*m_reads;
        return FileUtils::getContents(filename, buffer);
    }

private:
    std::shared_ptr<std::atomic<int>> m_reads;
};

// googletest builds a new fixture object for each test, so every test starts with its own counter
// at zero.
class TextureCacheTest : public quorvel::test::StageFixture {
protected:
    void useCountingFiles() {
        auto files = std::make_unique<CountingFileUtils>(m_reads);
        // The new file layer has to be given the test's resource root before it is handed over:
        // the move below leaves `files` empty.
        files->setResourceRoot(m_root);
        FileUtils::setDelegate(std::move(files));
    }
    // Runs frames until the loading thread has delivered everything (it runs on its own, so
    // this waits for it, up to a generous bound).
    void settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Both have to reach zero, the pictures still to load and the functions still queued for
        // the main thread, as a callback may be waiting in the second. Running into the deadline
        // is no failure in itself; the loop just ends and the expectations after it catch what did
        // not arrive.
        while ((TextureCache::getInstance()->getPendingAsyncLoads() > 0 ||
                Director::getInstance()->getScheduler()->pendingMainThreadFunctions() > 0) &&
               std::chrono::steady_clock::now() < deadline) {
            // The frame runs what has been queued so far; the sleep then gives the loading thread
            // time to work.
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::shared_ptr<std::atomic<int>> m_reads = std::make_shared<std::atomic<int>>(0);
};

TEST_F(TextureCacheTest, SynchronousLoadsAreCachedAndReadThroughTheFileLayer) {
    writePicture("res/a.png", 4, 3, Color4B::RED);
    useCountingFiles();
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage("res/a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 4);
    EXPECT_EQ(first->getPixelsHigh(), 3);
    // The same pointer and a count still at 1 show together that the second request was answered
    // from the cache. The missing file is asked for only after the count has been checked.
    EXPECT_EQ(cache->addImage("res/a.png"), first);
    EXPECT_EQ(m_reads->load(), 1);
    EXPECT_EQ(cache->addImage("res/missing.png"), nullptr);
}

TEST_F(TextureCacheTest, AsynchronousLoadsCompleteOnTheMainThreadInLaterFrames) {
    // The widths run from 2 to 11, so each callback can tell by 2 + i that it was given its own
    // picture and not a neighbour's.
    for (int i = 0; i < 10; ++i) writePicture("res/p" + std::to_string(i) + ".png", 2 + i, 2, Color4B::BLUE);
    writeFile("res/broken.png", "not a picture");
    useCountingFiles();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> completed;
    std::set<Texture2D*> textures;
    bool offMainThread = false;
    TextureCache* cache = TextureCache::getInstance();
    for (int i = 0; i < 10; ++i) {
        const std::string name = "res/p" + std::to_string(i) + ".png";
        // `name` and `i` are captured by value because the callbacks run in settle(), after the
        // loop has ended. The rest is captured by reference and lives until the end of the test.
        cache->addImageAsync(name, [&, name, i](Texture2D* texture) {
            offMainThread |= std::this_thread::get_id() != mainThread;
            completed.push_back(name);
            // A failed ASSERT leaves only this lambda, not the test. The name is already recorded
            // by then, so `completed` would still reach 10 while `textures` fell short.
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->getPixelsWide(), 2 + i);
            textures.insert(texture);
        });
    }
    // A marker that is not null and is never dereferenced. Finding nullptr afterwards proves that
    // the callback ran and reported the failure; a variable that began as nullptr could not show
    // that.
    Texture2D* broken = reinterpret_cast<Texture2D*>(1);
    Texture2D* missing = reinterpret_cast<Texture2D*>(1);
    cache->addImageAsync("res/broken.png", [&](Texture2D* texture) { broken = texture; });
    cache->addImageAsync("res/none.png", [&](Texture2D* texture) { missing = texture; });
    EXPECT_TRUE(completed.empty());  // never from inside the call
    settle();
    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(completed.size(), 10u);
    EXPECT_EQ(textures.size(), 10u);
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(missing, nullptr);
    // The absent res/none.png adds nothing, although a failed getContents() would be counted, so a
    // missing file is turned away before its contents are asked for.
    EXPECT_EQ(m_reads->load(), 11);  // ten pictures and the broken file, each read once

    // Cached now: completes with the same texture, through the queue, without a read.
    Texture2D* again = nullptr;
    cache->addImageAsync("res/p3.png", [&](Texture2D* texture) { again = texture; });
    EXPECT_EQ(again, nullptr);
    frames(1);
    EXPECT_EQ(again, cache->getTextureForKey("res/p3.png"));
    EXPECT_EQ(m_reads->load(), 11);
}

// Here frames(1) is enough where the threaded test needs settle(): there is no other thread to
// wait for, and a picture that cannot be decoded is reported in the same frame as a good one.
TEST_F(TextureCacheTest, InlineLoadsCompleteInTheNextFrameWithoutALoadingThread) {
    writePicture("res/a.png", 3, 2, Color4B::RED);
    writeFile("res/broken.png", "not a picture");
    TextureCache* cache = TextureCache::getInstance();
    cache->setInlineLoads(true);
    Texture2D* loaded = nullptr;
    Texture2D* broken = reinterpret_cast<Texture2D*>(1);
    cache->addImageAsync("res/a.png", [&](Texture2D* texture) { loaded = texture; });
    cache->addImageAsync("res/broken.png", [&](Texture2D* texture) { broken = texture; });
    EXPECT_EQ(loaded, nullptr);  // never from inside the call
    frames(1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPixelsWide(), 3);
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(cache->getPendingAsyncLoads(), 0u);
}

TEST_F(TextureCacheTest, SteppedLoadsWaitForTheFrameLoopAndLoadOnTheMainThread) {
    for (int i = 0; i < 3; ++i) writePicture("res/s" + std::to_string(i) + ".png", 2, 2, Color4B::RED);
    TextureCache* cache = TextureCache::getInstance();
    cache->setSteppedLoads(true);
    // Sized beforehand, so that each callback writes to its own place. This also shows the order:
    // the picture asked for first is the first one loaded.
    std::vector<Texture2D*> loaded(3, nullptr);
    for (int i = 0; i < 3; ++i)
        cache->addImageAsync("res/s" + std::to_string(i) + ".png", [&loaded, i](Texture2D* texture) { loaded[i] = texture; });
    frames(2);
    EXPECT_EQ(m_reads->load(), 0) << "nothing is read before the frame loop asks";
    // A budget of nothing still loads one picture, so loading always moves on.
    EXPECT_EQ(cache->runQueuedLoads(0.0), 1u);
    EXPECT_EQ(loaded[0], nullptr) << "completions come through the main-thread queue";
    frames(1);
    EXPECT_NE(loaded[0], nullptr);
    EXPECT_EQ(loaded[1], nullptr);
    // A generous budget takes all that is left in one call, 1 + 2 = 3 pictures. With the queue
    // empty the next call returns 0, so the promise of at least one load holds only while
    // something waits.
    EXPECT_EQ(cache->runQueuedLoads(10.0), 2u);
    frames(1);
    EXPECT_NE(loaded[1], nullptr);
    EXPECT_NE(loaded[2], nullptr);
    EXPECT_EQ(cache->runQueuedLoads(10.0), 0u);
    EXPECT_EQ(cache->getPendingAsyncLoads(), 0u);
}

// A well-formed PNG header announcing width x height, with no picture data behind it.
std::vector<unsigned char> pngHeader(uint32_t width, uint32_t height) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first: 100000 is 0x000186A0 and is written as 00 01
    // 86 A0.
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(value >> shift));
    for (unsigned char byte : {8, 6, 0, 0, 0}) png.push_back(byte);
    // The checksum covers the chunk's type and data but not its length. It starts at offset 12,
    // after the 8 signature bytes and 4 length bytes, and runs over 4 + 13 = 17 bytes. It has to
    // be right, or a decoder could reject the header for that instead of for its size.
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(crc >> shift));
    return png;
}

// The start of a JPEG announcing width x height: an application segment, then a frame header
// after a fill byte, with no picture data behind it.
std::vector<unsigned char> jpegHeader(uint32_t width, uint32_t height) {
    std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F',  'I',  'F',  0, 1,  1,
                                       0,    0,    1,    0,    1, 0,  0,   0xFF, 0xFF, 0xC2, 0, 17, 8};
    // JPEG puts the height before the width, the other way round from PNG, and gives each only 16
    // bits: 20000 is 0x4E20 and is written as 4E 20.
    for (uint32_t value : {height, width}) {
        jpeg.push_back(static_cast<unsigned char>(value >> 8));
        jpeg.push_back(static_cast<unsigned char>(value));
    }
    // These ten bytes fill the segment up to the length of 17 given above, which counts itself: 2
    // bytes of length, 1 after it, 4 of size and 10 here.
    for (unsigned char byte : {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}) jpeg.push_back(byte);
    return jpeg;
}

TEST(ImageDecode, PicturesAnnouncingAHugeSizeAreRefusedBeforeDecoding) {
    for (auto header : {pngHeader, jpegHeader}) {
        // One picture is far too wide, one far too high, and two are large both ways: 16000 x
        // 16000 is 256 million pixels, about a gigabyte at four bytes each.
        for (auto [width, height] :
             {std::pair{100000u, 10u}, std::pair{10u, 20000u}, std::pair{16384u, 16384u}, std::pair{16000u, 16000u}}) {
            // A JPEG cannot state 100000; cut to 16 bits it would announce 34464. The cap keeps
            // the width at the largest value the format can hold.
            if (header == jpegHeader && width > 0xFFFF) width = 0xFFFF;
            LogCapture log;
            const std::vector<unsigned char> picture = header(width, height);
            EXPECT_EQ(Image::decode(picture.data(), picture.size()).getWidth(), 0);
            // The empty image alone would prove little, as there is no picture data to decode
            // anyway. The single message, captured afresh for each picture, tells that the size
            // was the reason. ASSERT guards the index on the next line.
            ASSERT_EQ(log.messages().size(), 1u) << width << " x " << height;
            EXPECT_NE(log.messages()[0].find("picture refused"), std::string::npos);
        }
    }
}

// Every request gets its own callback, three in all, but they share one texture and one read.
TEST_F(TextureCacheTest, RequestsForOnePictureShareOneLoad) {
    writePicture("res/shared.png", 5, 5, Color4B::GREEN);
    useCountingFiles();
    std::vector<Texture2D*> results;
    for (int i = 0; i < 3; ++i)
        TextureCache::getInstance()->addImageAsync("res/shared.png", [&](Texture2D* t) { results.push_back(t); });
    settle();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[1], results[2]);
    EXPECT_EQ(m_reads->load(), 1);
}

// A scene holding sprites of the given pictures.
Scene* sceneShowing(std::initializer_list<const char*> pictures) {
    Scene* scene = Scene::create();
    for (const char* picture : pictures) scene->addChild(Sprite::create(picture));
    return scene;
}

// A scene change drops the textures nobody uses any more, except those loaded ahead that nobody
// has used yet. held.png was asked for ahead too, but a sprite was already showing it, so it has
// no such protection and goes with the old scene.
TEST_F(TextureCacheTest, ASceneThatGoesTakesItsPicturesButNotThoseLoadedAheadForLater) {
    for (const char* name : {"res/old.png", "res/shared.png", "res/new.png", "res/ahead.png", "res/held.png"})
        writePicture(name, 2, 2, Color4B::RED);
    TextureCache* cache = TextureCache::getInstance();
    cache->setInlineLoads(true);
    Director* director = Director::getInstance();
    director->runWithScene(sceneShowing({"res/old.png", "res/shared.png", "res/held.png"}));
    // Asked for ahead: one not loaded yet, one a sprite already shows (as a loading screen
    // lists its own background among the pictures it loads).
    for (const char* name : {"res/ahead.png", "res/held.png"}) cache->addImageAsync(name, nullptr);
    frames(1);
    ASSERT_NE(cache->getTextureForKey("res/ahead.png"), nullptr);

    // Built before the old scene goes, so shared.png has a user throughout the change.
    Scene* next = sceneShowing({"res/shared.png", "res/new.png"});
    director->replaceScene(TransitionFade::create(0.1f, next));
    frames(2);
    EXPECT_NE(cache->getTextureForKey("res/old.png"), nullptr) << "the old scene shows until the fade ends";
    frames(10);
    ASSERT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(cache->getTextureForKey("res/old.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("res/held.png"), nullptr);
    for (const char* kept : {"res/shared.png", "res/new.png", "res/ahead.png"})
        EXPECT_NE(cache->getTextureForKey(kept), nullptr) << kept;

    // Once taken and let go, a picture loaded ahead goes with the next scene change like any other.
    Sprite* user = Sprite::create("res/ahead.png");
    next->addChild(user);
    frames(1);
    user->removeFromParent();
    // The new scene is empty and comes without a fade, so after one frame no texture is in use and
    // the count has to be zero.
    director->replaceScene(Scene::create());
    frames(1);
    for (const char* gone : {"res/shared.png", "res/new.png", "res/ahead.png"})
        EXPECT_EQ(cache->getTextureForKey(gone), nullptr) << gone;
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

// Every pixel different, with alpha from opaque to clear.
Image gradient(int width, int height) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int value : {x * 255 / width, y * 255 / height, (x + y) % 256, 255 - x * 200 / width})
                pixels.push_back(static_cast<uint8_t>(value));
    return Image(width, height, std::move(pixels), true);
}

// Letting go takes two passes: the first only notes that the pixels were read since the last one,
// the second releases them if nobody has read them in between. It also takes an uploaded texture,
// a file to read again, and a picture that is not small.
TEST_F(TextureCacheTest, PixelsABackendHoldsGoWhenUnreadAndAreReadAgainWhenAsked) {
    const Image picture = gradient(160, 120);
    writePicture("res/file.png", picture);
    useCountingFiles();
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Texture2D> fromFile(cache->addImage("res/file.png"));
    RefPtr<Texture2D> madeUp(Texture2D::createWithImage(gradient(160, 120)));
    fromFile->markUploaded();
    madeUp->markUploaded();
    cache->releaseUnreadPixels();  // read when made: kept this time
    EXPECT_TRUE(fromFile->holdsPixels());
    cache->releaseUnreadPixels();
    EXPECT_FALSE(fromFile->holdsPixels());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(madeUp->releaseUnreadPixels()) << "it cannot be read again";
    EXPECT_TRUE(madeUp->holdsPixels());
    // The size is kept apart from the pixels: asking for it causes no read, and the count stays at
    // 1.
    EXPECT_EQ(fromFile->getPixelsWide(), 160);
    EXPECT_EQ(fromFile->getPixelsHigh(), 120);
    EXPECT_EQ(m_reads->load(), 1);

    // Asking for the image reads the file a second time and has to give exactly the pixels that
    // were let go.
    EXPECT_EQ(fromFile->getImage().getPixels(), picture.getPixels());
    EXPECT_EQ(m_reads->load(), 2);
    cache->releaseUnreadPixels();  // read since the last time: kept
    EXPECT_TRUE(fromFile->holdsPixels());

    // However long nothing reads them, pixels stay with a picture not uploaded yet, and with a
    // small one (a piece's picture, read again at every drawing of it composed onto its tile).
    writePicture("res/later.png", picture);
    // 127 x 128 is 16256 pixels and stays; the next test lets 128 x 128, or 16384, go. The limit
    // lies between the two.
    writePicture("res/small.png", gradient(127, 128));
    Texture2D* later = cache->addImage("res/later.png");
    Texture2D* small = cache->addImage("res/small.png");
    small->markUploaded();
    for (int i = 0; i < 3; ++i) cache->releaseUnreadPixels();
    EXPECT_TRUE(later->holdsPixels());
    EXPECT_TRUE(small->holdsPixels());
}

TEST_F(TextureCacheTest, APictureWhoseFileWentIsReadAsNothingAndTriedOnce) {
    writePicture("res/gone.png", gradient(128, 128));
    useCountingFiles();
    Texture2D* texture = TextureCache::getInstance()->addImage("res/gone.png");
    texture->markUploaded();
    // The first pass uses up the reading done when the texture was made, the second lets the
    // pixels go.
    for (int i = 0; i < 2; ++i) texture->releaseUnreadPixels();
    ASSERT_FALSE(texture->holdsPixels());
    std::filesystem::remove(std::filesystem::path(m_root) / "res/gone.png");
    // Drops what the file layer remembers about its entries, so that the removal is noticed.
    FileUtils::getInstance()->purgeCachedEntries();
    LogCapture log;
    // The first ask tries the file, which brings the count to 2 and logs one message. The second
    // gets the same empty image without a read or a message.
    EXPECT_TRUE(texture->getImage().isEmpty());
    EXPECT_TRUE(texture->getImage().isEmpty());
    EXPECT_EQ(m_reads->load(), 2) << "read once more, not at every ask";
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].find("cannot read the picture"), std::string::npos);
    EXPECT_EQ(texture->getPixelsWide(), 128);
    EXPECT_FALSE(texture->releaseUnreadPixels());
}

TEST_F(TextureCacheTest, APictureDrawnAfterItsPixelsWentLooksTheSameAsOneThatKeptThem) {
    auto renderer = SdlRenderer::createOffscreen(1280, 720);
    ASSERT_NE(renderer, nullptr);
    Director::getInstance()->setRenderer(renderer);
    Scene* scene = runNewScene();
    writePicture("res/let-go.png", gradient(160, 120));
    writePicture("res/kept.png", gradient(160, 120));
    Sprite* letGo = Sprite::create("res/let-go.png");
    letGo->setPosition(300, 300);
    letGo->setScale(1.5f);
    scene->addChild(letGo);
    frames(400);  // the director lets unread pixels go now and then
    // Without this the rest would compare two textures that both kept their pixels, and prove
    // nothing.
    ASSERT_FALSE(letGo->getTexture()->holdsPixels());

    // A new size needs a new scaled copy, made from the pixels read again.
    letGo->setScale(2.0f);
    // Made only after the long run of frames, so its pixels have not been let go. Scale and height
    // match the other sprite, and it stands 900 - 300 = 600 to the right.
    Sprite* kept = Sprite::create("res/kept.png");
    kept->setPosition(900, 300);
    kept->setScale(2.0f);
    scene->addChild(kept);
    frames(3);
    EXPECT_TRUE(letGo->getTexture()->holdsPixels());
    const Image frame = renderer->readPixels();
    // Counted rather than expected one by one: a mismatch gives a single failure with a number,
    // not up to 300 * 400 = 120000 of them.
    int differing = 0;
    for (int y = 150; y < 450; ++y)
        for (int x = 100; x < 500; ++x)
            differing += std::memcmp(frame.pixelAt(x, y), frame.pixelAt(x + 600, y), 4) != 0;
    EXPECT_EQ(differing, 0);
    Director::getInstance()->setRenderer(nullptr);
}

TEST_F(TextureCacheTest, UnboundCallbacksAreNotCalledAndTearDownDuringALoadIsClean) {
    writePicture("res/late.png", 64, 64, Color4B::WHITE);
    bool called = false;
    TextureCache::getInstance()->addImageAsync("res/late.png", [&](Texture2D*) { called = true; });
    // Unbinding drops the callback of a request already made; settle() then gives it every chance
    // to run by mistake.
    TextureCache::getInstance()->unbindAllImageAsync();
    settle();
    EXPECT_FALSE(called);
    TextureCache::getInstance()->addImageAsync("res/late.png", [&](Texture2D*) { called = true; });
    // Clearing the cache between two requests for one picture leaves the teardown below to deal
    // with both an old and a new request.
    TextureCache::getInstance()->removeAllTextures();
    TextureCache::getInstance()->addImageAsync("res/late.png", [&](Texture2D*) { called = true; });
    Director::destroyInstance();  // the loading thread stops; nothing runs afterwards
    EXPECT_FALSE(called);
}

}  // namespace
