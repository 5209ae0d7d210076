/*
 * Loads the build's packed pictures through the texture cache and compares them with the unpacked
 * sources. File names come from the source tree and are valid in both trees, since the build keeps
 * the relative paths. One test loads asynchronously and has to run frames until the callbacks have
 * fired; the other loads directly, first with a wrong key and then with the right one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "EncryptTestFiles.h"
#include "EncryptionSettings.h"
#include "Resources/EncryptManager.h"
#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {
namespace fs = std::filesystem;

// The texture cache over the build's packed assets, reading through the decrypting layer.
class EncryptTextureTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Set after the base SetUp, so that this root is the one in force during the test.
        engine::FileUtils::getInstance()->setResourceRoot(builtAssets.string());
    }
    void TearDown() override {
        // Switched off while the stage still exists, so that no key or decrypting layer reaches
        // the next test.
        EncryptManager::getInstance()->setEncryptEnabled(false, "", "", 0);
        StageFixture::TearDown();
    }
    std::vector<std::string> pictureNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(sourceAssets))
            if (entry.is_regular_file() && EncryptManager::avaiableFileEncrypt(entry.path().string()))
                names.push_back(fs::relative(entry.path(), sourceAssets).string());
        return names;
    }
    // Reads the file directly, past the engine's file layer, so the reference picture does not
    // depend on the decryption being tested.
    static engine::Image decodeFile(const fs::path& path) {
        const std::string bytes = encrypt_test::readAll(path);
        return engine::Image::decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    // Runs frames until the loading thread has delivered everything, with a generous bound.
    void settle() {
        // Both counters matter: a load may have left the loading thread while its callback still
        // waits for a frame. Running out of time is not reported here; the caller notices the
        // missing entries.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto* director = engine::Director::getInstance();
        while ((engine::TextureCache::getInstance()->getPendingAsyncLoads() > 0 ||
                director->getScheduler()->pendingMainThreadFunctions() > 0) &&
               std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::yield();
        }
    }

    const fs::path sourceAssets = fs::path(QUORVEL_SOURCE_DIR) / "assets";
    const fs::path builtAssets = fs::path(QUORVEL_BINARY_DIR) / "assets";
};

TEST_F(EncryptTextureTest, PackedAssetsDecodeOnTheLoadingThreadLikeTheOriginals) {
    const std::vector<std::string> names = pictureNames();
    if (names.empty()) GTEST_SKIP() << "assets/ holds no PNG pictures";
    // Switched on before the loads are queued, since the loading thread may begin reading at once.
    EncryptManager::getInstance()->setEnabledEncrypto(true);
    std::map<std::string, engine::Texture2D*> loaded;
    for (const std::string& name : names)
        engine::TextureCache::getInstance()->addImageAsync(
            name, [&loaded, name](engine::Texture2D* texture) { loaded[name] = texture; });
    settle();
    // Counts callbacks, including those that delivered a null texture; the loop below checks the
    // pointers themselves.
    ASSERT_EQ(loaded.size(), names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const engine::Image original = decodeFile(sourceAssets / name);
        ASSERT_FALSE(original.isEmpty());
        ASSERT_NE(loaded[name], nullptr);
        const engine::Image& image = loaded[name]->getImage();
        EXPECT_EQ(image.getWidth(), original.getWidth());
        EXPECT_EQ(image.getHeight(), original.getHeight());
        // Compared inside EXPECT_TRUE so that a mismatch does not print both pixel buffers.
        EXPECT_TRUE(image.getPixels() == original.getPixels());
    }
}

TEST_F(EncryptTextureTest, WrongKeyHandsTheStoredBytesToTheDecoder) {
    const std::vector<std::string> names = pictureNames();
    if (names.empty()) GTEST_SKIP() << "assets/ holds no PNG pictures";
    const std::string& name = names.front();
    const std::string stored = encrypt_test::readAll(builtAssets / name);
    // Identical files mean the build did not encrypt, and then a wrong key would make no
    // difference.
    if (stored == encrypt_test::readAll(sourceAssets / name)) GTEST_SKIP() << "pictures are not packed";

    // The signature made from this key does not match the stored one, so the file layer passes the
    // encrypted bytes on and decoding them fails.
    EncryptManager::getInstance()->setEncryptEnabled(true, std::string(32, 'w'),
                                                     EncryptCipher::hexDecode(QUORVEL_RESOURCE_IV), 2);
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(name), stored);
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage(name), nullptr);

    EncryptManager::getInstance()->setEnabledEncrypto(true);
    // Loading the same name again must work, which shows that the failed attempt was not
    // remembered by the cache.
    EXPECT_NE(engine::TextureCache::getInstance()->addImage(name), nullptr);
}

}  // namespace
