/*
 * Loads a three-bone skeleton and its atlas from text, then steps an animation state at sixty
 * updates a second and checks notifications and poses. A recorder turns notifications into
 * numbered lines, which shows on which update an entry starts, completes, is replaced or is
 * disposed of. Pose tests go one step further: the state is updated first and then applied to a
 * skeleton, whose bones and slots are compared with interpolated values. Other tests check loading
 * and the messages for malformed files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/AnimationState.h"
#include "engine/skeletal/Skeleton.h"
#include "engine/skeletal/SkeletonAtlas.h"
#include "engine/skeletal/SkeletonData.h"

namespace {

using namespace engine;

// One page with two regions. The text opens with a line break, so the parser also has to accept an
// empty line ahead of the page name.
const char* kAtlas = R"(
hero.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 32, 32
  orig: 32, 32
  offset: 0, 0
  index: -1
arm
  rotate: false
  xy: 32, 0
  size: 16, 8
  orig: 16, 8
  offset: 0, 0
  index: -1
)";

// walk: 1 s, event "step" at 0.5 s; jump: 0.5 s, no events; wave: stepped and colour keys.
const char* kSkeleton = R"({
  "skeleton": {"width": 64, "height": 80},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 10},
    {"name": "arm", "parent": "body", "x": 5, "rotation": 90}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffff80"}
  ],
  "skins": {"default": {
    "body": {"body": {"width": 32, "height": 32}},
    "arm": {"arm": {"x": 8}, "arm2": {"name": "arm", "scaleX": 2}}
  }},
  "events": {"step": {"int": 3, "string": "left"}},
  "animations": {
    "walk": {
      "bones": {"body": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10, "y": 20}]}},
      "events": [{"time": 0.5, "name": "step"}]
    },
    "jump": {
      "bones": {"body": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 40}]}}
    },
    "wave": {
      "bones": {
        "arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 30}],
                "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 2}]}
      },
      "slots": {"arm": {
        "attachment": [{"time": 0.5, "name": "arm2"}, {"time": 0.75, "name": null}],
        "color": [{"time": 0, "color": "ff000000"}, {"time": 1, "color": "0000ffff"}]
      }}
    }
  }
})";

// Parses both texts anew on each call and hands the atlas over to the skeleton data. It uses
// EXPECT with an early return because gtest's ASSERT macros work only in functions returning void;
// on failure the caller gets null.
std::shared_ptr<const SkeletonData> loadFixture() {
    Result<std::unique_ptr<SkeletonAtlas>> atlas = SkeletonAtlas::parse("res/hero.atlas", kAtlas);
    EXPECT_TRUE(atlas) << atlas.error();
    if (!atlas) return nullptr;
    Result<std::unique_ptr<SkeletonData>> data =
        SkeletonData::parseJson("res/hero.json", kSkeleton, std::move(atlas).value(), 1.0f);
    EXPECT_TRUE(data) << data.error();
    if (!data) return nullptr;
    return std::move(data).value();
}

// The expected numbers below rest on this step: 0.5 s is 30 updates and 1 s is 60.
constexpr float kFrame = 1.0f / 60.0f;

// Records every notification as "<frame> <animation> <kind>[ <event>]".
class Recorder {
public:
    // The listener captures this, so the recorder must stay where it is while the state is
    // updated.
    explicit Recorder(AnimationState& state) {
        state.setListener([this](SkeletonEventType type, TrackEntry* entry, const SkeletonEvent* event) {
            // Indexed by the numeric value of SkeletonEventType, so the order here must match the
            // enum's. Adding or moving an enumerator without changing this table would mislabel
            // lines or read past its end.
            static const char* names[] = {"start", "interrupt", "end", "dispose", "complete", "event"};
            std::string line =
                std::to_string(frame) + " " + entry->getAnimationName() + " " + names[static_cast<int>(type)];
            // The event pointer is null for the other kinds. For "step" this appends "
            // step/3/left".
            if (event) line += " " + event->name + "/" + std::to_string(event->intValue) + "/" + event->stringValue;
            lines.push_back(line);
        });
    }
    void run(AnimationState& state, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the update, so the first update logs 1. Notifications sent between
            // runs, directly from a call such as setAnimation(), carry the number of the last
            // update.
            ++frame;
            state.update(kFrame);
        }
    }
    int frame = 0;
    std::vector<std::string> lines;
};

TEST(SkeletonData, LoadsBonesSlotsSkinAndAtlasRegions) {
    auto data = loadFixture();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->bones[2].parent, 1);
    // The last two hex digits of "ffffff80" are the alpha: 0x80 is 128.
    EXPECT_FLOAT_EQ(data->slots[1].color.a, 128.0f / 255.0f);
    // The attachment "arm2" names the region "arm", so it takes that region's place at x 32 and,
    // having no width of its own, the region's width of 16.
    const SkeletonRegionAttachment* arm = data->findAttachment(1, "arm2");
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(arm->atlasRegion, nullptr);
    EXPECT_EQ(arm->atlasRegion->x, 32);
    EXPECT_EQ(arm->width, 16);
    EXPECT_EQ(data->atlas()->pages()[0].file, "res/hero.png");
    EXPECT_FLOAT_EQ(data->findAnimation("walk")->duration, 1.0f);
    // The length comes from the latest key of any timeline: the attachment keys of "wave" end at
    // 0.75 s, but its bone and colour keys reach 1 s.
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->duration, 1.0f);

    Skeleton skeleton(data);
    // This is the slot's setup attachment "arm", not "arm2". The arm bone sits at (5, 10), 5 to
    // the side of the body at height 10, and the quarter turn makes the x offset of 8 point up: 10
    // + 8 = 18.
    const SkeletalTransform arm2 = skeleton.attachmentTransform(1);
    EXPECT_NEAR(arm2.tx, 5, 1e-4);  // the arm bone turned 90°: the attachment's x offset goes up
    EXPECT_NEAR(arm2.ty, 18, 1e-4);
}

TEST(SkeletonData, MalformedFilesNameTheFileAndTheMember) {
    std::shared_ptr<const SkeletonAtlas> atlas = SkeletonAtlas::parse("a.atlas", kAtlas).value();
    // Nested members are given as a path, with indices for arrays and names for objects. The rows
    // add only the sections they need, which also shows that slots, skins, events and animations
    // may be absent.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {"[]", "res/bad.json: top level: expected an object"},
        {"{\"bones\": 3}", "res/bad.json: bones: expected an array"},
        {"{}", "res/bad.json: top level: missing member \"bones\""},
        {"{\"bones\": [{\"name\": \"a\"}, {\"name\": \"b\", \"parent\": \"zz\"}]}",
         "res/bad.json: bones[1].parent: expected the name of an earlier bone"},
        {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\", \"color\": \"red\"}]}",
         "res/bad.json: slots[0].color: expected a colour \"RRGGBBAA\""},
        {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\"}],"
         " \"skins\": {\"default\": {\"s\": {\"x\": {\"name\": \"nowhere\"}}}}}",
         "res/bad.json: skins.default.s.x: region \"nowhere\" is not in the atlas"},
        {"{\"bones\": [{\"name\": \"a\"}], \"animations\": {\"x\": {\"events\": [{\"time\": 0, \"name\": \"boom\"}]}}}",
         "res/bad.json: animations.x.events[0].name: expected an event named in \"events\""},
        {"{\"bones\": [{\"name\": \"a\"}], \"animations\": {\"x\": {\"bones\": {\"a\": {\"rotate\":"
         " [{\"time\": 1}, {\"time\": 0.5}]}}}}}",
         "res/bad.json: animations.x.bones.a.rotate[1].time: expected a time not before the previous key's"},
        {"{\"bones\": [{\"name\": \"a\", \"x\": \"1\"}]}", "res/bad.json: bones[0].x: expected a number"},
        {"{\"bones\": [", "res/bad.json: not valid JSON"},
    };
    for (const Case& each : cases) {
        const Result<std::unique_ptr<SkeletonData>> parsed =
            SkeletonData::parseJson("res/bad.json", each.json, atlas, 1.0f);
        EXPECT_FALSE(parsed) << each.json;
        // rfind() with position 0 can match only at the start, so this checks a prefix and leaves
        // room for details after it, such as where the JSON broke off.
        EXPECT_EQ(parsed.error().rfind(each.message, 0), 0u) << parsed.error();
    }
    const Result<std::unique_ptr<SkeletonAtlas>> refused =
        SkeletonAtlas::parse("res/bad.atlas", "page.png\nsize: 12\n");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), "res/bad.atlas: line 2: size: expected two integers \"w, h\"");
}

TEST(AnimationState, LoopingEntryStartsCompletesEveryLoopAndPassesEvents) {
    AnimationState state(loadFixture());
    Recorder recorder(state);
    state.setAnimation(0, "walk", true);
    // start comes with the first update, not from setAnimation(). The event lies half way through
    // each loop, at 30 and 90, and takes 3 and "left" from its definition because the key gives
    // only a time and a name. Update 121 shows that a new loop sends no second start.
    recorder.run(state, 121);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"1 walk start", "30 walk event step/3/left", "60 walk complete",
                                                        "90 walk event step/3/left", "120 walk complete"}));
}

TEST(AnimationState, AddOnAnEmptyTrackWaitsItsDelayAndQueuedEntriesFollowCompletion) {
    AnimationState state(loadFixture());
    Recorder recorder(state);
    // On an empty track the delay counts from now: 2 s are 120 updates. The jump starts there at
    // time 0 and completes 0.5 s later, at 150.
    state.addAnimation(0, "jump", false, 2.0f);
    // Behind another entry the delay counts from that entry's completion, so the walk starts at
    // 150 + 30 = 180. The jump is already disposed of at 150, and the track is empty in between.
    state.addAnimation(0, "walk", true, 0.5f);
    recorder.run(state, 200);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"120 jump start", "150 jump complete", "150 jump interrupt",
                                                        "150 jump end", "150 jump dispose", "180 walk start"}));
}

TEST(AnimationState, ReplacingClearingAndRunningOut) {
    AnimationState state(loadFixture());
    Recorder recorder(state);
    state.setAnimation(0, "walk", true);
    recorder.run(state, 1);
    state.addAnimation(0, "jump", false, 5.0f);
    // The notifications about the replaced entries are sent during this call and so still carry
    // frame 1. The walk had started and gets interrupt, end and dispose; the queued jump gets only
    // end and dispose. The new jump starts with the next update, 2.
    state.setAnimation(0, "jump", false);  // replaces walk (started) and the queued jump (never started)
    recorder.run(state, 30);               // jump runs out at frame 31
    state.addAnimation(1, "walk", true, 1.0f);
    state.clearTrack(1);  // never started: no interrupt
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{
                                  "1 walk start", "1 walk interrupt", "1 walk end", "1 walk dispose", "1 jump end",
                                  "1 jump dispose", "2 jump start", "31 jump complete", "31 jump interrupt",
                                  "31 jump end", "31 jump dispose", "31 walk end", "31 walk dispose"}));
    // A non-looping entry that runs out with nothing queued behind it leaves the track empty.
    EXPECT_EQ(state.getCurrent(0), nullptr);
}

TEST(AnimationState, EntryListenersRunBeforeTheStateListenerAndMayChainAnimations) {
    AnimationState state(loadFixture());
    std::vector<std::string> order;
    state.setListener([&](SkeletonEventType type, TrackEntry* entry, const SkeletonEvent*) {
        if (type == SkeletonEventType::Complete) order.push_back("state complete " + entry->getAnimationName());
    });
    TrackEntry* jump = state.setAnimation(0, "jump", false);
    // Replaces the jump while its own completion is still being delivered. The entry must stay
    // alive until the state's listener has had it too, since that listener reads its name
    // afterwards.
    jump->setCompleteListener([&](TrackEntry*) {
        order.push_back("entry complete jump");
        state.setAnimation(0, "walk", true);
    });
    // The jump has no event keys, so a call would add "unexpected" to the list and fail the
    // comparison.
    jump->setEventListener([&](TrackEntry*, const SkeletonEvent&) { order.push_back("unexpected"); });
    for (int i = 0; i < 30; ++i) state.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"entry complete jump", "state complete jump"}));
    ASSERT_NE(state.getCurrent(0), nullptr);
    EXPECT_EQ(state.getCurrent(0)->getAnimationName(), "walk");
    // An unknown animation name gives null.
    EXPECT_EQ(state.setAnimation(0, "fly", true), nullptr);
}

TEST(AnimationState, PoseFollowsLinearSteppedScaleColourAndAttachmentKeys) {
    auto data = loadFixture();
    Skeleton skeleton(data);
    AnimationState state(data);
    // The tracks work on different parts: the walk moves the body, and the wave turns, scales and
    // recolours the arm.
    state.setAnimation(0, "walk", false);
    state.setAnimation(1, "wave", false);
    state.update(0.0f);
    // At 0.6 s the move gives 10 * 0.6 = 6 and 20 * 0.6 = 12, the latter on top of the setup y of
    // 10. Scale goes 1 + 2 * 0.6 = 2.2 and 1 + 0.6 = 1.6, and red to blue gives 0.4 and 0.6.
    // "arm2" was set at 0.5 s and is not removed until 0.75 s.
    for (int i = 0; i < 36; ++i) state.update(kFrame);  // 0.6 s
    state.apply(skeleton);
    const Skeleton::Bone& body = skeleton.bones()[1];
    const Skeleton::Bone& arm = skeleton.bones()[2];
    EXPECT_NEAR(body.x, 6.0f, 1e-3);
    EXPECT_NEAR(body.y, 10.0f + 12.0f, 1e-3);
    EXPECT_NEAR(arm.rotation, 90.0f, 1e-3) << "stepped key holds";
    EXPECT_NEAR(arm.scaleX, 2.2f, 1e-3);
    EXPECT_NEAR(arm.scaleY, 1.6f, 1e-3);
    EXPECT_NEAR(skeleton.slots()[1].color.r, 0.4f, 1e-3);
    EXPECT_NEAR(skeleton.slots()[1].color.b, 0.6f, 1e-3);
    ASSERT_NE(skeleton.slots()[1].attachment, nullptr);
    EXPECT_EQ(skeleton.slots()[1].attachment->name, "arm2");

    for (int i = 0; i < 60; ++i) state.update(kFrame);  // both ran out: their last pose stays
    state.apply(skeleton);
    EXPECT_NEAR(body.x, 10.0f, 1e-3);
    // The stepped key gives way at 1 s to the key of 30, added to the setup rotation of 90.
    EXPECT_NEAR(arm.rotation, 120.0f, 1e-3);
    EXPECT_EQ(skeleton.slots()[1].attachment, nullptr);
    // Applying the same state twice must not move anything further: offsets are added to the setup
    // pose, 10 + 20 = 30, and not to the current one.
    state.apply(skeleton);
    EXPECT_NEAR(body.y, 30.0f, 1e-3);
}

TEST(AnimationState, MixDurationCrossfadesFromTheReplacedAnimation) {
    auto data = loadFixture();
    Skeleton skeleton(data);
    AnimationState state(data);
    // The mix time belongs to this ordered pair, from walk to jump, and is set before the jump
    // replaces the walk.
    state.setMix("walk", "jump", 0.5f);
    state.setAnimation(0, "walk", false);
    for (int i = 0; i < 60; ++i) state.update(kFrame);  // walk at its end: y offset 20
    state.setAnimation(0, "jump", false);
    for (int i = 0; i < 15; ++i) state.update(kFrame);  // jump at 0.25 s (y 20), half mixed
    state.apply(skeleton);
    // Both animations give a y offset of 20 at this moment, so any blend of the two yields 30. It
    // is the x check below that shows the weight of 0.25 / 0.5 = one half.
    EXPECT_NEAR(skeleton.bones()[1].y, 10.0f + 20.0f, 1e-3);
    EXPECT_NEAR(skeleton.bones()[1].x, 5.0f, 1e-3) << "halfway from walk's 10 to jump's 0";
    // Another 0.25 s completes the mix and the jump together: y is the jump's 40 alone, and
    // nothing is left of the walk's x.
    for (int i = 0; i < 15; ++i) state.update(kFrame);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[1].y, 10.0f + 40.0f, 1e-3);
    EXPECT_NEAR(skeleton.bones()[1].x, 0.0f, 1e-3);
}

}  // namespace
