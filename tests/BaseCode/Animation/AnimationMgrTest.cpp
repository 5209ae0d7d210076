/*
 * Tests how AnimationMgr registers animations under keys and finds their armature names. The
 * fixture destroys the shared armature factory before and after each test, so that no test finds
 * data loaded by another.
 */
#include <gtest/gtest.h>

#include "Animation/AnimationMgr.h"
#include "LogCapture.h"
#include "engine/io/FileUtils.h"
#include "engine/skeletal/ArmatureFactory.h"

namespace {

// In order: the key, the skeleton file and the texture file.
const std::array<std::string, 3> kLogo = {"efxLogoStudio", "armature/LogoStudio/Logo33_ske.json",
                                          "armature/LogoStudio/Logo33_tex.json"};

class AnimationMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::setDelegate(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
        engine::ArmatureFactory::destroyInstance();
    }
    void TearDown() override { engine::ArmatureFactory::destroyInstance(); }
};

TEST_F(AnimationMgrTest, RegistersAKeyOnceWithTheFirstArmatureOfItsData) {
    LogCapture log;
    auto manager = AnimationMgr::create();
    // The same entry is passed twice; the log count of 1 below shows that the second is skipped.
    manager->preLoadAnimations({kLogo, kLogo});
    EXPECT_EQ(manager->getArmatureName("efxLogoStudio"), "Logo33");
    EXPECT_EQ(log.countMessage("_key efxLogoStudio - armature/LogoStudio/Logo33_ske.json - "
                               "armature/LogoStudio/Logo33_tex.json"),
              1);
    // Keys are case-sensitive, and an unknown key gives an empty name, not an error.
    EXPECT_EQ(manager->getArmatureName("EFXLOGOSTUDIO"), "");
    EXPECT_EQ(manager->getArmatureName("unknown"), "");
}

TEST_F(AnimationMgrTest, AFileThatDoesNotLoadRegistersNothing) {
    auto manager = AnimationMgr::create();
    // Adding files that cannot be loaded must leave the key unknown.
    manager->addAnimation("broken", "armature/none_ske.json", "armature/none_tex.json");
    EXPECT_EQ(manager->getArmatureName("broken"), "");
}

}  // namespace
