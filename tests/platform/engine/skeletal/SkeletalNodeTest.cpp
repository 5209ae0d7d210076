/*
 * Runs skeleton and armature nodes inside a real scene, with files on disk and the director's
 * frame counter as the clock. Each test gets a fresh resource root filled with the demo files,
 * creates nodes through the static creators or the armature factory, adds them to the scene and
 * steps frames, because nodes move only while on stage. Listeners log the frame number at which
 * they are called, and the logs are compared with numbers derived from the animations' lengths.
 * Other tests cover failed loads, borrowed data and the factory's registrations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeletal/ArmatureDisplay.h"
#include "engine/skeletal/ArmatureFactory.h"
#include "engine/skeletal/SkeletonAnimation.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The demo's skeleton (spin: 1 s, "turn" at 0.5 s) and armature (bounce: 1 s at 30 frames
// per second, looping, "top" at frame 15), under "demo/" of a fresh resource root.
class SkeletalNodeTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        // Must come first: the paths below are built from m_root, which belongs to the base
        // fixture.
        StageFixture::SetUp();
        const fs::path fixtures = fs::path(QUORVEL_SOURCE_DIR) / "tests/platform/engine/ui/fixtures/demo";
        fs::create_directories(fs::path(m_root) / "demo");
        for (const char* name : {"spinner.json", "spinner.atlas", "bouncer_ske.json", "bouncer_tex.json"})
            fs::copy_file(fixtures / name, fs::path(m_root) / "demo" / name);
        // The page pictures are generated in plain white instead of copied; the tests look at
        // events, sizes and lifetimes, not at pixels.
        writePicture("demo/spinner.png", 128, 64, Color4B::WHITE);
        writePicture("demo/bouncer_tex.png", 64, 64, Color4B::WHITE);
        scene = runNewScene();
    }
    void TearDown() override {
        // The factory is a singleton that keeps the first data registered under a name. Left
        // alive, it would answer the next test's loads with this test's data.
        ArmatureFactory::destroyInstance();
        StageFixture::TearDown();
    }
    // Read inside a listener, this is the number of frames finished before the current one, so the
    // first frame stepped logs 0 and the thirtieth logs 29.
    unsigned frame() const { return Director::getInstance()->getTotalFrames(); }

    Scene* scene = nullptr;
};

TEST_F(SkeletalNodeTest, SkeletonNodeAdvancesOnlyOnStageAndCallsEntryListenersBeforeItsOwn) {
    // At scale 1 the content size is 200 by 200; the data test below loads the same file at scale
    // 2 and gets 400.
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile("demo/spinner.json", "demo/spinner.atlas", 1.0f);
    ASSERT_NE(node, nullptr);
    RefPtr<SkeletonAnimation> hold(node);  // kept past the frames it spends off stage
    EXPECT_EQ(node->getContentSize(), Size(200, 200));
    EXPECT_TRUE(node->setSkin("default"));
    EXPECT_FALSE(node->setSkin("winter"));
    std::vector<std::string> log;
    node->setCompleteListener([&](TrackEntry*) { log.push_back("node complete " + std::to_string(frame())); });
    // The entry is queued on the empty track 1 and waits 0.5 s of stage time before it starts.
    spTrackEntry* entry = node->addAnimation(1, "spin", true, 0.5f);
    ASSERT_NE(entry, nullptr);
    node->setTrackStartListener(entry, [&](TrackEntry* started) {
        log.push_back("entry start " + std::to_string(frame()) + " track " + std::to_string(started->getTrackIndex()));
    });
    node->setTrackCompleteListener(entry,
                                   [&](TrackEntry*) { log.push_back("entry complete " + std::to_string(frame())); });
    // These are frames 0 to 9. The delay must not run down during them, or the start below would
    // come 10 frames early.
    frames(10);
    EXPECT_TRUE(log.empty()) << "off stage nothing moves";
    scene->addChild(node);
    frames(90);
    // The first frame on stage is 10. The 0.5 s delay takes 30 steps, ending in frame 39, and the
    // 1 s loop 60 more, ending in frame 99, which is also the last frame run. The entry's listener
    // is called ahead of the node's although the node's was set first.
    EXPECT_EQ(log, (std::vector<std::string>{"entry start 39 track 1", "entry complete 99", "node complete 99"}));
    EXPECT_EQ(node->getCurrent(1), entry);
}

TEST_F(SkeletalNodeTest, SkeletonNodesFailCleanlyAndShareData) {
    // The three creators report failure as a null node: first the atlas is missing, then the JSON,
    // then a binary skeleton that SetUp never copies.
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("demo/spinner.json", "demo/none.atlas"), nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("demo/none.json", "demo/spinner.atlas"), nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithBinaryFile("demo/spinner.skel", "demo/spinner.atlas"), nullptr);

    Result<std::unique_ptr<SkeletonAtlas>> loadedAtlas = SkeletonAtlas::load("demo/spinner.atlas");
    ASSERT_TRUE(loadedAtlas) << loadedAtlas.error();
    std::unique_ptr<SkeletonAtlas> atlas = std::move(loadedAtlas).value();
    // The node gets a bare pointer while the test keeps ownership, so the atlas has to outlive the
    // node.
    SkeletonAnimation* fromAtlas = SkeletonAnimation::createWithJsonFile("demo/spinner.json", atlas.get());
    ASSERT_NE(fromAtlas, nullptr);
    // No atlas is given and the load still succeeds; two nodes then share this one data object.
    Result<std::unique_ptr<SkeletonData>> loadedData = SkeletonData::loadJson("demo/spinner.json", nullptr, 2.0f);
    ASSERT_TRUE(loadedData) << loadedData.error();
    std::unique_ptr<SkeletonData> data = std::move(loadedData).value();
    SkeletonAnimation* first = SkeletonAnimation::createWithData(data.get());
    SkeletonAnimation* second = SkeletonAnimation::createWithData(data.get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getContentSize(), Size(400, 400)) << "scale 2";
    EXPECT_EQ(first->setAnimation(0, "missing", true), nullptr);
    EXPECT_NE(second->setAnimation(0, "spin", false), nullptr);
    frames(1);  // the nodes go with the pool before the data they borrow
}

TEST_F(SkeletalNodeTest, AMissingPagePictureDrawsNothingAndTheNodeGoesCleanly) {
    // Removed after SetUp wrote it, so the atlas text still names a page whose picture cannot be
    // loaded.
    fs::remove(fs::path(m_root) / "demo/spinner.png");
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile("demo/spinner.json", "demo/spinner.atlas", 1.0f);
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    node->setAnimation(0, "spin", true);
    // There is nothing to compare here: the test passes if drawing, removal and one more frame all
    // run without a crash.
    frames(2);
    node->removeFromParent();
    frames(1);
}

TEST_F(SkeletalNodeTest, FactoryKeepsTheFirstRegistrationAndListsArmatureNames) {
    ArmatureFactory* factory = ArmatureFactory::getInstance();
    const ArmatureDataSet* first = factory->loadSkeletonData("demo/bouncer_ske.json", "logo");
    ASSERT_NE(first, nullptr);
    // A file that does not exist is named on purpose. Getting the first pointer back proves that
    // the lookup by name comes before any reading; without a name, the same path fails in the next
    // check.
    EXPECT_EQ(factory->loadSkeletonData("demo/none_ske.json", "logo"), first) << "the name is taken: nothing read";
    EXPECT_EQ(factory->loadSkeletonData("demo/none_ske.json"), nullptr);
    EXPECT_EQ(factory->getArmatureNames("logo"), std::vector<std::string>{"Bouncer"});
    // Registration names are case-sensitive, and an unknown one gives an empty list.
    EXPECT_TRUE(factory->getArmatureNames("LOGO").empty());
    ASSERT_NE(factory->loadTextureAtlasData("demo/bouncer_tex.json"), nullptr);
    EXPECT_EQ(factory->buildArmatureDisplay("Nobody"), nullptr);
    // Found by the armature's own name alone, although its data was registered as "logo".
    ArmatureDisplay* display = factory->buildArmatureDisplay("Bouncer");
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->getAnimation()->hasAnimation("bounce"));
}

TEST_F(SkeletalNodeTest, DisplayDeliversEventsByTypeAndOwnersTakeBackOnlyTheirListeners) {
    ArmatureFactory::getInstance()->loadSkeletonData("demo/bouncer_ske.json");
    ArmatureFactory::getInstance()->loadTextureAtlasData("demo/bouncer_tex.json");
    ArmatureDisplay* display = ArmatureFactory::getInstance()->buildArmatureDisplay("Bouncer", "Bouncer");
    ASSERT_NE(display, nullptr);
    scene->addChild(display);
    std::vector<std::string> log;
    // The addresses of these two serve as owner tokens for the listeners. The value of mine is
    // never used, while theirs also counts completions.
    int mine = 0, theirs = 0;
    for (const char* type : {ArmatureEvent::kStart, ArmatureEvent::kLoopComplete, ArmatureEvent::kComplete,
                             ArmatureEvent::kFrameEvent, ArmatureEvent::kFadeIn, ArmatureEvent::kFadeInComplete,
                             ArmatureEvent::kFadeOut, ArmatureEvent::kFadeOutComplete})
        display->addEventListener(
            type,
            [&log, this](const ArmatureEvent& event) {
                log.push_back(std::to_string(frame()) + " " + event.type +
                              (event.name.empty() ? "" : " " + event.name));
            },
            &mine);
    display->addEventListener(
        ArmatureEvent::kComplete, [&](const ArmatureEvent&) { ++theirs; }, &theirs);

    // The count of 2 overrides the file's endless looping. A loop is 60 frames and "top" lies 30
    // frames into it; as the counter starts at 0, the events land on 29, 59, 89 and 119.
    display->getAnimation()->play("bounce", 2);
    frames(121);
    EXPECT_EQ(log,
              (std::vector<std::string>{"0 fadeIn", "0 fadeInComplete", "0 start", "29 frameEvent top",
                                        "59 loopComplete", "89 frameEvent top", "119 loopComplete", "119 complete"}));
    EXPECT_EQ(theirs, 1);
    EXPECT_TRUE(display->getAnimation()->isCompleted());

    // Takes back the eight logging listeners registered with this token. The other owner's
    // listener for kComplete stays, so the next play raises theirs to 2 while the log keeps its 8
    // lines.
    display->removeEventListeners(&mine);
    EXPECT_TRUE(display->hasEventListener(ArmatureEvent::kComplete));
    display->getAnimation()->play("bounce", 1);
    frames(61);
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(theirs, 2);
    // The remaining listener is still registered, but a full play no longer reaches it.
    display->setEventsEnabled(false);
    display->getAnimation()->play("bounce", 1);
    frames(61);
    EXPECT_EQ(theirs, 2);
}

}  // namespace
