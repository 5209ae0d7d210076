/*
 * Loads the game's real screen files from the source tree, and expects each to give a root node
 * and to leave the log empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "engine/StageFixture.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScreenLoader.h"

namespace {

// Every screen file the game ships loads cleanly: no error, no unknown member, no missing picture.
class ShippedScreensTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Set after the base fixture's own set-up, so the relative names below resolve against the
        // assets folder.
        engine::FileUtils::getInstance()->setResourceRoot(std::string(QUORVEL_SOURCE_DIR) + "/assets");
    }
};

TEST_F(ShippedScreensTest, LoadWithoutComplaint) {
    for (const char* file : {"res/GUILogo.csb", "res/GUILoading.csb", "res/GUIGame.csb", "res/GUIDialog.csb",
                             "res/GUISetting.csb", "res/GUIPause.csb", "res/GUIKetQua.csb"}) {
        // A fresh capture for each file, so a complaint is blamed on the file that caused it.
        LogCapture log;
        const engine::Result<engine::Node*> root = engine::ScreenLoader::tryLoad(file);
        EXPECT_TRUE(root) << root.error();
        // The log has to be checked too, as a load can succeed and still have complained. The text
        // after << is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.lines().empty()) << file << ": " << log.lines().front();
    }
}

}  // namespace
