/*
 * Checks which drawings FrameRecorder turns into commands. A test that records runs begin, some
 * drawings and finish on a recorder for a picture of 100 x 50, then reads the commands from
 * frame(). No device is involved.
 */
#include "engine/render/FrameRecorder.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using Kind = FrameRecording::Kind;

// Any non-null address will do, as long as nothing reads through it.
Texture2D* const kTexture = reinterpret_cast<Texture2D*>(0x1000);

void quad(FrameRecorder& recorder, float x, float y, Color4B color = Color4B::WHITE, Texture2D* texture = kTexture) {
    const Vec2 corners[4] = {{x, y + 10}, {x + 10, y + 10}, {x + 10, y}, {x, y}};
    recorder.addQuad(texture, corners, Rect(0, 0, 10, 10), color);
}

TEST(FrameRecorderTest, DrawingsThatChangeNoPixelOfThePictureAreLeftOut) {
    FrameRecorder recorder(100, 50);
    recorder.begin(Color4B::BLACK);
    quad(recorder, 10, 10);
    quad(recorder, 20, 10, Color4B(255, 255, 255, 0));  // transparent
    quad(recorder, 20, 10, Color4B::WHITE, nullptr);    // no picture
    // Spans x -10 to 0, so it just touches the picture; touching counts as outside, as it does at
    // x 100 and y 50.
    quad(recorder, -10, 10);                            // beyond the left edge
    quad(recorder, 100, 10);                            // beyond the right edge
    quad(recorder, 10, 50);                             // below
    quad(recorder, 95, 45);                             // partly inside: kept
    const Vertex clear[3] = {
        {{1, 1}, Color4B(0, 0, 0, 0), {}}, {{5, 1}, Color4B(0, 0, 0, 0), {}}, {{1, 5}, Color4B(0, 0, 0, 0), {}}};
    const Vertex shown[3] = {{{1, 1}, Color4B::RED, {}}, {{5, 1}, Color4B::RED, {}}, {{1, 5}, Color4B::RED, {}}};
    const int indices[3] = {0, 1, 2};
    EXPECT_FALSE(recorder.addTriangles(nullptr, clear, 3, indices, 3));
    EXPECT_TRUE(recorder.addTriangles(nullptr, shown, 3, indices, 3));
    EXPECT_FALSE(recorder.addTriangles(nullptr, shown, 0, indices, 0));
    recorder.finish();
    const auto& commands = recorder.frame().commands();
    // Left are the quads at 10 and 95 and the red triangle, in the order they were added.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, Kind::Quad);
    EXPECT_FLOAT_EQ(commands[1].corners[0].x, 95.0f);
    EXPECT_EQ(commands[2].kind, Kind::Triangles);
}

TEST(FrameRecorderTest, OnlyQuadsAlongTheAxesAreQuadsAndOpenClipsAreClosed) {
    const Vec2 square[4] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    // A diamond in the same 10 x 10 box as the square, so bounds alone would not tell them apart.
    const Vec2 turned[4] = {{5, 10}, {10, 5}, {5, 0}, {0, 5}};
    EXPECT_TRUE(FrameRecorder::canRecordQuad(square));
    EXPECT_FALSE(FrameRecorder::canRecordQuad(turned));
    FrameRecorder recorder(100, 50);
    recorder.begin(Color4B::BLACK);
    recorder.beginClip(false, 1.0f);
    quad(recorder, 10, 10);
    // The clip is still open here, so the EndClip checked below has to come from finish.
    recorder.finish();
    const auto& commands = recorder.frame().commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().kind, Kind::BeginClip);
    EXPECT_EQ(commands.back().kind, Kind::EndClip);
}

}  // namespace
