/*
 * Checks when an answer kept for a whole frame may be served again instead of being worked out
 * anew. The order of calls matters: known() is asked about a frame and gives the kept answer or
 * nothing, remember() then stores an answer for the frame just asked about, and forget() drops it.
 * The tests record small frames, change one thing at a time and ask again.
 */
#include "engine/render/WholeFrameCover.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Addresses made from plain numbers, used only to tell one texture from another; they must never
// be dereferenced.
Texture2D* const kPicture = reinterpret_cast<Texture2D*>(0x1000);
Texture2D* const kOtherPicture = reinterpret_cast<Texture2D*>(0x2000);

// What a frame of a background, a picture on it and a fill looks like, changed by `change`.
struct Scene {
    Texture2D* texture = kPicture;
    Vec2 corners[4] = {{0, 10}, {20, 10}, {20, 0}, {0, 0}};
    Rect texels{0, 0, 20, 10};
    uint8_t alpha = 255;
    float fillRight = 8;
    bool clipped = false;

    FrameRecording frame() const {
        FrameRecording frame;
        frame.clear(Color4B::BLACK);
        frame.addQuad(texture, corners, texels, Color4B(255, 255, 255, alpha));
        const Vertex v[4] = {{{2, 8}, Color4B::BLUE, {}},
                             {{fillRight, 8}, Color4B::BLUE, {}},
                             {{fillRight, 2}, Color4B::BLUE, {}},
                             {{2, 2}, Color4B::BLUE, {}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        if (clipped) frame.beginClip(false, 1.0f);
        frame.addTriangles(nullptr, v, 4, indices, 6);
        frame.finish();
        return frame;
    }
};

// Stands for the replay's cover of a fill: here its right edge alone.
PixelRect fillCover(const FrameRecording& frame, const FrameRecording::Command& command) {
    // Vertex 1 is a right corner of the fill, so fillRight 8 gives the cover {0, 0, 8, 1} and 9
    // gives {0, 0, 9, 1}.
    const Vertex* v = frame.vertices(command);
    return {0, 0, static_cast<int>(v[1].position.x), 1};
}

std::optional<bool> ask(WholeFrameCover& cover, const FrameRecording& frame, const Letterbox& letterbox) {
    return cover.known(frame, letterbox,
                       [&frame](const FrameRecording::Command& command) { return fillCover(frame, command); });
}

// The kept answer serves a frame that would get the same one, and no frame that might not.
TEST(WholeFrameCoverTest, KeepsTheAnswerOnlyWhileEveryCoverStaysTheSame) {
    const Letterbox letterbox(20, 10, 40, 20);
    const struct {
        std::string what;
        std::function<void(Scene&)> change;
        bool kept;
    } cases[] = {
        {"nothing changed", [](Scene&) {}, true},
        {"the picture moved", [](Scene& s) { s.corners[1].x = 19.5f; }, false},
        {"another picture", [](Scene& s) { s.texture = kOtherPicture; }, false},
        {"other texels", [](Scene& s) { s.texels = Rect(1, 0, 20, 10); }, false},
        {"the picture faded", [](Scene& s) { s.alpha = 254; }, false},
        {"the fill's cover grew", [](Scene& s) { s.fillRight = 9; }, false},
        {"the fill went into a clip", [](Scene& s) { s.clipped = true; }, false},
    };
    for (const auto& c : cases) {
        WholeFrameCover cover;
        // An optional converts to true when it holds a value, even if that value is false, so this
        // asks whether an answer is known and not what it is.
        EXPECT_FALSE(ask(cover, Scene().frame(), letterbox)) << c.what << ": nothing known at first";
        cover.remember(true);
        Scene changed;
        c.change(changed);
        const std::optional<bool> known = ask(cover, changed.frame(), letterbox);
        EXPECT_EQ(known.has_value(), c.kept) << c.what;
        // With nothing kept, value_or(true) passes; only a kept answer that had turned to false
        // would fail.
        EXPECT_TRUE(known.value_or(true)) << c.what;
        if (!c.kept) {
            // Asked a second time on purpose: the miss above must not make the changed frame count
            // as known.
            EXPECT_FALSE(ask(cover, changed.frame(), letterbox)) << c.what << ": until it is remembered";
        }
    }
}

TEST(WholeFrameCoverTest, AnotherLetterboxOrAChangedPictureAsksAgain) {
    const FrameRecording frame = Scene().frame();
    WholeFrameCover cover;
    ask(cover, frame, Letterbox(20, 10, 40, 20));
    // Remembers false this time, to show that a kept "no" is told apart from no answer.
    cover.remember(false);
    EXPECT_EQ(ask(cover, frame, Letterbox(20, 10, 40, 20)), std::optional<bool>(false));
    EXPECT_FALSE(ask(cover, frame, Letterbox(20, 10, 40, 30))) << "another output";
    cover.remember(false);
    cover.forget();
    EXPECT_FALSE(ask(cover, frame, Letterbox(20, 10, 40, 30))) << "a picture changed";
}

}  // namespace
