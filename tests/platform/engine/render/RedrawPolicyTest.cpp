#include "engine/render/RedrawPolicy.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace engine;
using Kind = RedrawPolicy::Plan::Kind;

constexpr int kWidth = 400, kHeight = 200;
const Letterbox kOutput(kWidth, kHeight, kWidth, kHeight);

// The policy alone, fed frames as the renderer records them; nothing is drawn.
class RedrawPolicyTest : public ::testing::Test {
protected:
    static void quad(FrameRecording& frame, float x, float y, float w = 20, float h = 20) {
        const Vec2 corners[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
        frame.addQuad(reinterpret_cast<Texture2D*>(0x1000), corners, Rect(0, 0, 10, 10), Color4B::WHITE);
    }
    // A background of many drawings that stay, and one that moves to `x`.
    static FrameRecording scene(float x) {
        FrameRecording frame;
        frame.clear(Color4B::BLACK);
        for (int i = 0; i < 20; ++i) quad(frame, static_cast<float>(i * 20), 0);
        quad(frame, x, 100);
        frame.finish();
        return frame;
    }
    // The plan for `next`, which then counts as drawn.
    RedrawPolicy::Plan step(const FrameRecording& next, size_t underlay = 0) {
        RedrawPolicy::Plan plan = policy.plan(drawn, next, kOutput, underlay);
        if (plan.kind != Kind::Keep) drawn = next;
        return plan;
    }

    RedrawPolicy policy{kWidth, kHeight};
    FrameRecording drawn;
};

TEST_F(RedrawPolicyTest, TheFirstFrameIsDrawnWholeAndTheSameFrameAgainIsKept) {
    EXPECT_EQ(step(scene(0)).kind, Kind::Whole);
    EXPECT_EQ(step(scene(0)).kind, Kind::Keep);
    EXPECT_EQ(step(scene(40)).kind, Kind::Whole) << "without partial redraw a change draws all";
    policy.invalidate();
    EXPECT_EQ(step(scene(40)).kind, Kind::Whole) << "invalidated";
    EXPECT_EQ(step(scene(40)).kind, Kind::Keep);
    EXPECT_EQ(policy.plan(drawn, scene(40), Letterbox(kWidth, kHeight, 800, 400), 0).kind, Kind::Whole)
        << "the output changed size";
}

// The underlay already holds the twenty drawings that stay, so none is captured here.
constexpr size_t kBackground = 20;

TEST_F(RedrawPolicyTest, WithPartialRedrawAChangeIsRedrawnWhereItWasAndIs) {
    policy.setPartialRedraw(true);
    step(scene(0));
    const RedrawPolicy::Plan plan = step(scene(200), kBackground);
    ASSERT_EQ(plan.kind, Kind::Regions);
    ASSERT_FALSE(plan.regions.empty());
    PixelRect all;
    for (const PixelRect& region : plan.regions) all = all.united(region);
    EXPECT_LE(all.x, 0);
    EXPECT_GE(all.x + all.w, 220);
    EXPECT_LE(all.y, 100);
    EXPECT_GE(all.y + all.h, 120);
    EXPECT_EQ(step(scene(200), kBackground).kind, Kind::Keep);
}

TEST_F(RedrawPolicyTest, ADrawingMovedTooLittleToBeSeenStaysAsDrawnForAFewFramesAtMost) {
    policy.setPartialRedraw(true);
    step(scene(0));
    // Creeping by a tenth of a pixel a frame: passed over, then drawn where it has got to.
    int drawnFrames = 0;
    float x = 0;
    for (int frame = 1; frame <= RedrawPolicy::kMostFramesPassed + 1; ++frame) {
        FrameRecording next = scene(x += 0.1f);
        policy.passUnseenChanges(drawn, next, kOutput);
        if (step(next, kBackground).kind != Kind::Keep) ++drawnFrames;
    }
    EXPECT_EQ(drawnFrames, 1);
    EXPECT_FLOAT_EQ(drawn.commands().back().corners[0].x, x) << "drawn where it came to";
    // A move that shows is drawn at once.
    FrameRecording moved = scene(x + 2);
    policy.passUnseenChanges(drawn, moved, kOutput);
    EXPECT_EQ(step(moved, kBackground).kind, Kind::Regions);
    // Without partial redraw nothing is passed over.
    RedrawPolicy whole(kWidth, kHeight);
    FrameRecording crept = scene(x + 2.1f);
    whole.passUnseenChanges(drawn, crept, kOutput);
    EXPECT_FLOAT_EQ(crept.commands().back().corners[0].x, x + 2.1f);
}

TEST_F(RedrawPolicyTest, WithoutPartialRedrawAFrameOfUnseenChangesIsKeptAndASeenOneDrawnWhole) {
    policy.setPassUnseenChanges(true);
    step(scene(0));
    std::vector<Kind> plans;
    float x = 0;
    for (int frame = 1; frame <= RedrawPolicy::kMostFramesPassed + 1; ++frame) {
        FrameRecording next = scene(x += 0.1f);
        policy.passUnseenChanges(drawn, next, kOutput);
        plans.push_back(step(next).kind);
    }
    const std::vector<Kind> expected(RedrawPolicy::kMostFramesPassed, Kind::Keep);
    EXPECT_EQ(std::vector<Kind>(plans.begin(), plans.end() - 1), expected);
    EXPECT_EQ(plans.back(), Kind::Whole) << "drawn where it came to, after a few frames passed over";
    EXPECT_FLOAT_EQ(drawn.commands().back().corners[0].x, x);
    FrameRecording moved = scene(x + 2);
    policy.passUnseenChanges(drawn, moved, kOutput);
    EXPECT_EQ(step(moved).kind, Kind::Whole) << "a move that shows is drawn at once";
}

// A change under a drawing that hides it and stays the same is not drawn; once the cover
// changes too, the change shows.
TEST_F(RedrawPolicyTest, AChangeHiddenUnderWhatStaysTheSameIsNotDrawn) {
    policy.setPartialRedraw(true);
    const PixelRect panel{0, 60, 300, 100};
    policy.setCover([&](const FrameRecording& frame, size_t from, const PixelRect& region) {
        return from < frame.commands().size() && panel.intersection(region) == region;
    });
    // The background, one drawing at `x` and the panel over it at `panelX`.
    const auto covered = [](float x, float panelX) {
        FrameRecording frame;
        frame.clear(Color4B::BLACK);
        for (int i = 0; i < 20; ++i) quad(frame, static_cast<float>(i * 20), 0);
        quad(frame, x, 100);
        quad(frame, panelX, 60, 300, 100);
        frame.finish();
        return frame;
    };
    step(covered(0, 0));
    EXPECT_EQ(step(covered(200, 0), kBackground).kind, Kind::Nothing) << "moved under the panel";
    EXPECT_EQ(step(covered(200, 1), kBackground).kind, Kind::Regions) << "the panel moved too";
    EXPECT_EQ(step(covered(330, 1), kBackground).kind, Kind::Regions) << "moved out from under it";
}

TEST_F(RedrawPolicyTest, PicturesScaledOnTheFlyAreDrawnOnceMoreWhenNothingElseChanged) {
    policy.setPartialRedraw(true);
    step(scene(0));
    policy.noteProvisional({{10, 10, 30, 30}});
    const RedrawPolicy::Plan plan = step(scene(0), kBackground);
    ASSERT_EQ(plan.kind, Kind::Regions);
    ASSERT_EQ(plan.regions.size(), 1u);
    EXPECT_EQ(plan.regions[0].intersection({10, 10, 30, 30}), (PixelRect{10, 10, 30, 30}));
    EXPECT_EQ(step(scene(0), kBackground).kind, Kind::Keep) << "only once";
}

TEST_F(RedrawPolicyTest, WhatStaysTheSameForAWhileIsCapturedAsTheUnderlayNotAgainAndAgain) {
    policy.setPartialRedraw(true);
    size_t captures = 0, kept = 0;
    for (int frame = 0; frame < 200; ++frame) {
        const RedrawPolicy::Plan plan = step(scene(static_cast<float>(frame % 50) * 4), kept);
        if (plan.kind == Kind::WholeKeeping) {
            ++captures;
            kept = plan.keep;
        }
    }
    EXPECT_EQ(captures, 1u);
    EXPECT_EQ(kept, 20u) << "the twenty drawings that never move";
    // The background changes: the underlay no longer holds it.
    FrameRecording other;
    other.clear(Color4B::BLACK);
    quad(other, 5, 5);
    other.finish();
    EXPECT_TRUE(step(other, kept).dropUnderlay);
}

}  // namespace
