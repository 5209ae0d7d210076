/*
 * Runs the real application launch and checks what it leaves behind: the decrypting file layer,
 * the manager's flags and the search order. It then reads a picture by its relative name and
 * compares it with the source file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EncryptTestFiles.h"
#include "Engine/AppEntry.h"
#include "Engine/GameEngine.h"
#include "LaunchFixture.h"
#include "Resources/EncryptManager.h"
#include "Resources/FileUtilsEncrypt.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {
namespace fs = std::filesystem;

class EncryptLaunchTest : public LaunchFixture {
protected:
    // The manager is shared by the whole process, so it is switched off here to keep the launch's
    // key and flags out of later tests.
    void releaseMore() override { EncryptManager::getInstance()->setEncryptEnabled(false, "", "", 0); }
};

TEST_F(EncryptLaunchTest, LaunchInstallsTheDecryptingLayerBeforeAnythingIsLoaded) {
    engine::Director::getInstance()->setView(std::make_unique<engine::View>("test", engine::Size(1280, 720), false));
    app = std::make_unique<AppEntry>();
    ASSERT_TRUE(app->applicationDidFinishLaunching());

    engine::FileUtils* files = engine::FileUtils::getInstance();
    EXPECT_NE(dynamic_cast<FileUtilsEncrypt*>(files), nullptr);
    EXPECT_TRUE(EncryptManager::getInstance()->isEnabled());
    EXPECT_EQ(EncryptManager::getInstance()->getFlags(), 2);
    ASSERT_FALSE(files->getSearchPaths().empty());
    // The writable folder has to lead, so that files saved there win over packaged ones.
    EXPECT_EQ(files->getSearchPaths().front(), files->getWritablePath());

    const fs::path source = fs::path(QUORVEL_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file() || !EncryptManager::avaiableFileEncrypt(entry.path().string())) continue;
        const std::string name = fs::relative(entry.path(), source).string();
        EXPECT_EQ(files->getStringFromFile(name), encrypt_test::readAll(entry.path())) << name;
        // One picture is enough; with no eligible file in assets the loop checks nothing.
        break;
    }
}

}  // namespace
