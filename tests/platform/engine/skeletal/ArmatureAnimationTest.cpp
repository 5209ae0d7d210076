/*
 * Plays two small armature animations at sixty steps a second and compares the events they send
 * and the poses they leave with frame numbers and coordinates worked out by hand. The fixture
 * parses the JSON text, builds an armature from its first entry and hooks in an event sink that
 * turns each event into a line of text, while run() numbers the steps and moves time on. Events
 * caused by a play() call arrive with the next step, not during the call. The last test stands
 * apart from the fixture: it feeds malformed texts to the two parsers and compares their error
 * messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureDataSet.h"
#include "engine/skeletal/ArmatureTextureAtlas.h"

namespace {

using namespace engine;

// 30 frames per second: one armature frame lasts two engine frames.
// idle: 30 frames, loops for ever, "blink" at frame 15, a tweened move and a stepped turn.
// once: 6 frames, played twice, fades the slot's alpha.
const char* kSkeleton = R"({
  "name": "Logo", "frameRate": 30,
  "armature": [{
    "name": "LogoArmature",
    "bone": [
      {"name": "root"},
      {"name": "mark", "parent": "root", "transform": {"x": 10, "y": 5, "skX": 90}}
    ],
    "slot": [{"name": "mark", "parent": "mark", "color": {"aM": 50}}],
    "skin": [{"slot": [{"name": "mark", "display": [{"name": "logo/mark", "transform": {"x": 4}}]}]}],
    "animation": [
      {"name": "idle", "duration": 30, "playTimes": 0,
       "bone": [{"name": "mark",
                 "translateFrame": [{"duration": 30, "x": 0, "tweenEasing": 0}, {"duration": 0, "x": 30, "y": 60}],
                 "rotateFrame": [{"duration": 10, "rotate": 0}, {"duration": 20, "rotate": 45, "tweenEasing": null}],
                 "scaleFrame": [{"duration": 30, "x": 2, "y": 3}]}],
       "frame": [{"duration": 15}, {"duration": 15, "events": [{"name": "blink"}]}]},
      {"name": "once", "duration": 6, "playTimes": 2,
       "slot": [{"name": "mark", "colorFrame": [{"duration": 6, "value": {"aM": 0}, "tweenEasing": 0},
                                                {"duration": 0}]}]}
    ]
  }]
})";

// Expected event numbers are seconds divided by this step: the 6 frames of "once" last 0.2 s,
// which is 12 steps.
constexpr float kFrame = 1.0f / 60.0f;

class ArmatureTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use set and armature
    // without checking them first.
    void SetUp() override {
        Result<std::unique_ptr<ArmatureDataSet>> parsed =
            ArmatureDataSet::parse("armature/Logo_ske.json", kSkeleton, 1.0f);
        ASSERT_TRUE(parsed) << parsed.error();
        set = std::move(parsed).value();
        armature = std::make_unique<Armature>(set, set->armatures[0]);
        // A line reads like "30 idle frameEvent blink": step, animation, event type and, only
        // where the event has one, its own name.
        armature->getAnimation().setEventSink([this](const ArmatureEvent& event) {
            std::string line = std::to_string(frame) + " " + event.animationState->getName() + " " + event.type;
            if (!event.name.empty()) line += " " + event.name;
            lines.push_back(line);
        });
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before time moves, so events of the first step carry 1. The count is not
            // reset between calls; a second run() goes on from the last number.
            ++frame;
            armature->advanceTime(kFrame);
        }
    }

    // The armature is built from data inside this set. Members are destroyed in reverse order, so
    // declaring the set first makes it outlive the armature.
    std::shared_ptr<ArmatureDataSet> set;
    std::unique_ptr<Armature> armature;
    int frame = 0;
    std::vector<std::string> lines;
};

// The file gives durations, the loaded data gives start times: a key begins where the durations
// before it add up to. The second rotate key follows one of 10 frames and so starts at 10/30 s,
// and "blink" follows 15 empty frames. The entries of idle->bones are timelines, not bones: 0 is
// the move and 1 the turn of the same bone. A tweenEasing of 0 means a tween, null means a stepped
// key.
TEST_F(ArmatureTest, LoadsArmaturesWithFrameTimesFromDurations) {
    EXPECT_EQ(set->name, "Logo");
    EXPECT_EQ(set->armatureNames(), std::vector<std::string>{"LogoArmature"});
    const ArmatureAnimationData* idle = set->armatures[0].findAnimation("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->duration, 1.0f);
    EXPECT_EQ(idle->playTimes, 0);
    ASSERT_EQ(idle->events.size(), 1u);
    EXPECT_EQ(idle->events[0].frame, 15);
    EXPECT_FLOAT_EQ(idle->bones[1].keys[1].time, 10.0f / 30.0f);
    EXPECT_FALSE(idle->bones[1].keys[1].tween);
    EXPECT_TRUE(idle->bones[0].keys[0].tween);
    EXPECT_FLOAT_EQ(set->armatures[0].slots[0].alpha, 0.5f);
}

// play() without a count takes the file's playTimes of 2. One play is 12 steps, so the loops end
// at 12 and 24, and the last loop reports loopComplete before complete. Running on to 30 shows
// that nothing follows.
TEST_F(ArmatureTest, FinitePlayCountDeliversStartLoopsAndComplete) {
    auto& animation = armature->getAnimation();
    ASSERT_NE(animation.play("once"), nullptr);
    EXPECT_TRUE(animation.isPlaying());
    run(30);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 once fadeIn", "1 once fadeInComplete", "1 once start",
                                               "12 once loopComplete", "24 once loopComplete", "24 once complete"}));
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_TRUE(animation.isCompleted());
    EXPECT_EQ(animation.getState()->getCurrentPlayTimes(), 2);
}

TEST_F(ArmatureTest, PlayCountZeroLoopsForEverWithFrameEventsEachLoop) {
    auto& animation = armature->getAnimation();
    // The count of 0 keeps the animation looping: "blink" comes at 0.5 s of each loop (steps 30
    // and 90) and loops end at 60 and 120. Step 121 lies in the third loop and shows that fadeIn
    // and start are not sent again.
    animation.play("idle", 0);
    run(121);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 idle fadeIn", "1 idle fadeInComplete", "1 idle start",
                                               "30 idle frameEvent blink", "60 idle loopComplete",
                                               "90 idle frameEvent blink", "120 idle loopComplete"}));
    EXPECT_TRUE(animation.isPlaying());
    EXPECT_FALSE(animation.isCompleted());
}

TEST_F(ArmatureTest, PlayingAnotherAnimationFadesTheFirstOut) {
    auto& animation = armature->getAnimation();
    animation.play("idle");
    run(1);
    // Both sides of the change are reported in step 2, the old animation's fadeOut pair ahead of
    // the new one's fadeIn, fadeInComplete and start.
    animation.play("once", 1);
    run(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 idle fadeIn", "1 idle fadeInComplete", "1 idle start",
                                               "2 idle fadeOut", "2 idle fadeOutComplete", "2 once fadeIn",
                                               "2 once fadeInComplete", "2 once start"}));
    EXPECT_EQ(animation.getLastAnimationName(), "once");
    EXPECT_EQ(animation.play("missing"), nullptr);
    EXPECT_FALSE(animation.hasAnimation("missing"));
}

TEST_F(ArmatureTest, GotoAndPlayStartsMidwayAndGotoAndStopIsSilent) {
    auto& animation = armature->getAnimation();
    // Starting at frame 15 leaves 0.5 s, so the single play ends at step 30. The event lying
    // exactly on the start frame is still delivered, in the first step.
    animation.gotoAndPlayByFrame("idle", 15, 1);
    run(30);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 idle fadeIn", "1 idle fadeInComplete", "1 idle start",
                                               "1 idle frameEvent blink", "30 idle loopComplete", "30 idle complete"}));
    lines.clear();
    // Starting at 0.75 of 1 s leaves 0.25 s or 15 steps, and the count stands at 30, hence
    // completion at 45.
    animation.gotoAndPlayByProgress("idle", 0.75f, 1);
    run(15);
    EXPECT_EQ(lines.back(), "45 idle complete");
    lines.clear();
    animation.gotoAndStopByProgress("idle", 0.5f);
    run(10);
    EXPECT_EQ(lines, (std::vector<std::string>{"46 idle fadeOut", "46 idle fadeOutComplete"}))
        << "only the replaced animation says anything";
    EXPECT_FALSE(animation.isPlaying());
    // Half of the tweened move from 0 to 30 is 15, added to the bone's setup x of 10.
    EXPECT_NEAR(armature->bones()[1].local.x, 10 + 15, 1e-3);
    animation.gotoAndStopByTime("idle", 0.25f);
    // Brings the bones up to date without moving time on, so the pose at 0.25 s (30 * 0.25 = 7.5)
    // can be read without another step.
    armature->updatePose();
    EXPECT_NEAR(armature->bones()[1].local.x, 10 + 7.5f, 1e-3);
}

TEST_F(ArmatureTest, StopHoldsThePoseAndOnlyStopsTheNamedAnimation) {
    auto& animation = armature->getAnimation();
    animation.play("idle");
    run(30);
    // The name does not match the animation being played, so this call must leave "idle" running.
    animation.stop("once");
    EXPECT_TRUE(animation.isPlaying());
    animation.stop("idle");
    EXPECT_FALSE(animation.isPlaying());
    // Taken at 0.5 s, in the middle of the move. If time still ran, the next 30 steps would carry
    // the bone to the end of the loop and x would change.
    const float x = armature->bones()[1].local.x;
    run(30);
    EXPECT_FLOAT_EQ(armature->bones()[1].local.x, x);
}

TEST_F(ArmatureTest, PoseAppliesTweenedSteppedScaledAndAlphaKeys) {
    auto& animation = armature->getAnimation();
    EXPECT_NEAR(armature->bones()[1].local.skX, 90, 1e-4) << "setup pose before any animation";
    animation.play("idle");
    // 40 steps are 20 of the 30 armature frames, two thirds of the move: 20 of 30 in x and 40 of
    // 60 in y. The stepped turn has held 45 since frame 10, and the lone scale key applies
    // throughout. Move and turn are added to the setup pose.
    run(40);  // 0.667 s
    const ArmatureTransform& mark = armature->bones()[1].local;
    EXPECT_NEAR(mark.x, 10 + 20, 1e-3);
    EXPECT_NEAR(mark.y, 5 + 40, 1e-3);
    EXPECT_NEAR(mark.skX, 90 + 45, 1e-3);
    EXPECT_NEAR(mark.scX, 2, 1e-4);
    EXPECT_NEAR(mark.scY, 3, 1e-4);
    // y points down and skX turns clockwise: the display 4 units along the turned bone's x axis.
    const SkeletalTransform display = armature->displayTransform(0);
    // The display's offset of 4 is doubled by the bone's x scale and turned by 90 + 45 = 135
    // degrees: about -5.66 in x and +5.66 in y from the bone at (30, 45).
    EXPECT_NEAR(display.tx, 30 + 4 * 2 * std::cos(135 * 3.14159265 / 180), 1e-3);
    EXPECT_NEAR(display.ty, 45 + 4 * 2 * std::sin(135 * 3.14159265 / 180), 1e-3);

    animation.play("once", 1);
    run(3);  // 0.05 s of 0.2 s
    // A quarter of the way from aM 0 to the second key, which has no value and counts as full
    // alpha. The result is 0.25 and not 0.125, so the keys replace the slot's setup alpha of 0.5
    // instead of multiplying it.
    EXPECT_NEAR(armature->slots()[0].alpha, 0.25f, 1e-3);
    EXPECT_NEAR(armature->bones()[1].local.x, 10, 1e-4) << "bones without keys return to the setup pose";
}

TEST(ArmatureData, MalformedFilesNameTheFileAndTheMember) {
    // Each message is the file name, the path of the member with indices from 0, and what was
    // expected. The last row has two mistakes, a zero frameRate and an empty armature list, and
    // pins down that frameRate is reported first.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {"{}", "a_ske.json: top level: missing member \"armature\""},
        {"{\"armature\": []}", "a_ske.json: armature: expected at least one armature"},
        {"{\"armature\": [{\"name\": \"A\", \"bone\": [{\"name\": \"b\", \"parent\": \"x\"}]}]}",
         "a_ske.json: armature[0].bone[0].parent: expected the name of an earlier bone"},
        {"{\"armature\": [{\"name\": \"A\", \"slot\": [{\"name\": \"s\", \"parent\": \"x\"}]}]}",
         "a_ske.json: armature[0].slot[0].parent: expected the name of a bone"},
        {"{\"armature\": [{\"name\": \"A\", \"bone\": [{\"name\": \"b\"}], \"animation\": [{\"name\": \"x\","
         " \"bone\": [{\"name\": \"b\", \"rotateFrame\": [{\"duration\": 2, \"tweenEasing\": \"yes\"}]}]}]}]}",
         "a_ske.json: armature[0].animation[0].bone[0].rotateFrame[0].tweenEasing: expected a number"},
        {"{\"armature\": [{\"name\": \"A\", \"animation\": [{\"name\": \"x\", \"playTimes\": -2}]}]}",
         "a_ske.json: armature[0].animation[0].playTimes: expected 0 (for ever) or a positive count"},
        {"{\"frameRate\": 0, \"armature\": []}", "a_ske.json: frameRate: expected a positive number"},
    };
    for (const Case& each : cases) {
        const Result<std::unique_ptr<ArmatureDataSet>> parsed = ArmatureDataSet::parse("a_ske.json", each.json, 1.0f);
        EXPECT_FALSE(parsed) << each.json;
        EXPECT_EQ(parsed.error(), each.message);
    }
    const Result<std::unique_ptr<ArmatureTextureAtlas>> refused = ArmatureTextureAtlas::parse(
        "a/b_tex.json", "{\"imagePath\": \"b.png\", \"SubTexture\": [{\"name\": \"r\"}]}", 1.0f);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), "a/b_tex.json: SubTexture[0]: missing member \"x\"");
    const Result<std::unique_ptr<ArmatureTextureAtlas>> atlas = ArmatureTextureAtlas::parse(
        "a/b_tex.json",
        "{\"name\": \"B\", \"imagePath\": \"b.png\", \"SubTexture\": [{\"name\": \"r\", \"x\": 1,"
        " \"y\": 2, \"width\": 3, \"height\": 4}]}",
        1.0f);
    ASSERT_TRUE(atlas) << atlas.error();
    // The picture's name is taken relative to the atlas file's directory: "b.png" beside
    // "a/b_tex.json" becomes "a/b.png".
    EXPECT_EQ(atlas.value()->imageFile, "a/b.png");
    ASSERT_NE(atlas.value()->findRegion("r"), nullptr);
    EXPECT_EQ(atlas.value()->findRegion("r")->height, 4);
}

}  // namespace
