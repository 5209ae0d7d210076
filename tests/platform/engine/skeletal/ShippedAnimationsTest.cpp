/*
 * Loads asset files from the source tree and plays them briefly, failing on a null result or a
 * logged line. Skeletons go through SkeletonAnimation one by one. The logo goes through the
 * ArmatureFactory singleton, where the skeleton data is loaded first, since its name leads to the
 * armature names and those to the display. Nodes are updated by hand, without running frames of
 * the stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/StageFixture.h"
#include "engine/io/FileUtils.h"
#include "engine/skeletal/ArmatureDisplay.h"
#include "engine/skeletal/ArmatureFactory.h"
#include "engine/skeletal/SkeletonAnimation.h"

namespace {

using namespace engine;

// The animations the game ships load and hold the animations its screens play.
class ShippedAnimationsTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Comes after the base SetUp so that this root is the one in force.
        FileUtils::getInstance()->setResourceRoot(std::string(QUORVEL_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        // The factory is a singleton that keeps what it loaded, so it is destroyed before the next
        // test can meet that data.
        ArmatureFactory::destroyInstance();
        StageFixture::TearDown();
    }
};

TEST_F(ShippedAnimationsTest, SkeletonsLoadWithTheirAnimations) {
    struct Case {
        const char* folder;
        const char* name;
        std::vector<const char*> animations;
    } cases[] = {
        {"armature/Choitiep/", "skeleton", {"choitiep"}},
        {"armature/button/", "skeleton", {"button"}},
        {"armature/thang/", "Thang", {"thang"}},
        {"armature/thua/", "Thua", {"thua"}},
        {"armature/Classic_bt/", "Classic", {"idle", "click"}},
        {"armature/Level_bt/", "Level", {"idle", "click"}},
        {"armature/Top_bt/", "Top", {"idle", "click"}},
    };
    for (const Case& each : cases) {
        // A fresh capture for each skeleton ties a logged line to the file that caused it.
        LogCapture log;
        const std::string base = std::string(each.folder) + each.name;
        SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f);
        // A null node need not have logged anything, hence the check before front().
        ASSERT_NE(node, nullptr) << base << ": " << (log.lines().empty() ? "" : log.lines().front());
        for (const char* animation : each.animations)
            EXPECT_NE(node->setAnimation(0, animation, true), nullptr) << base << " " << animation;
        node->update(0.5f);
        EXPECT_TRUE(log.lines().empty()) << base << ": " << log.lines().front();
    }
}

TEST_F(ShippedAnimationsTest, LogoArmatureLoadsAndPlaysOnce) {
    LogCapture log;
    ArmatureFactory* factory = ArmatureFactory::getInstance();
    const ArmatureDataSet* data = factory->loadSkeletonData("armature/LogoStudio/Logo33_ske.json");
    ASSERT_NE(data, nullptr) << (log.lines().empty() ? "" : log.lines().front());
    ASSERT_NE(factory->loadTextureAtlasData("armature/LogoStudio/Logo33_tex.json"), nullptr);
    const std::vector<std::string> names = factory->getArmatureNames(data->name);
    ASSERT_FALSE(names.empty());
    ArmatureDisplay* display = factory->buildArmatureDisplay(names.front());
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->getAnimation()->hasAnimation("1"));
    int completes = 0;
    display->addEventListener(ArmatureEvent::kComplete, [&](const ArmatureEvent&) { ++completes; });
    display->getAnimation()->play("1", 1);
    // Stops at the first complete event or after 1200 steps, 20 s of animation, so an event that
    // never comes fails the check below instead of hanging the test.
    for (int frame = 0; frame < 60 * 20 && completes == 0; ++frame) display->update(1.0f / 60.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
