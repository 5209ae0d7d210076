/*
 * Drives the translator from SDL events to engine input without a window or a renderer. The
 * fixture gives it two mapping functions and a recording sink, and the tests compare the sink's
 * log with the expected calls. The translator remembers whether a touch is under way between
 * events, so the order of events within a test matters.
 */
#include "engine/window/SdlInputTranslator.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlEvents.h"

namespace {

using namespace engine;
using Key = EventKeyboard::KeyCode;

// Writes down what it is handed.
class RecordingSink : public InputSink {
public:
    void touchBegan(const Vec2& p) override { note("began", p); }
    void touchMoved(const Vec2& p) override { note("moved", p); }
    void touchEnded(const Vec2& p) override { note("ended", p); }
    void touchCancelled() override { log.push_back("cancelled"); }
    // The direction comes first, in the same form as the down and up helpers below build it, so an
    // expected list can be written with key names.
    void key(Key code, bool pressed) override {
        log.push_back(std::string(pressed ? "down " : "up ") + std::to_string(static_cast<int>(code)));
    }
    void text(const std::string& typed) override { log.push_back("text " + typed); }
    bool wantsText() const override { return typing; }

    std::vector<std::string> log;
    // The answer wantsText gives. A test flips it midway to go from game keys to typing.
    bool typing = false;

private:
    // Drops the fractions, which loses nothing here because the mapped coordinates are whole
    // numbers.
    void note(const char* phase, const Vec2& p) {
        log.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)));
    }
};

std::string down(Key code) { return "down " + std::to_string(static_cast<int>(code)); }
std::string up(Key code) { return "up " + std::to_string(static_cast<int>(code)); }

// The translation alone: a picture at x 100..200 of the window (bars either side), at half scale.
class SdlInputTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override { translator.setSink(sink); }
    // Has no answer for a point on a bar, which lets the translator refuse to start a touch there.
    // The right edge is left out: 199 gives 198, and 200 is already a bar.
    static std::optional<Vec2> toPicture(const Vec2& p) {
        if (p.x < 100 || p.x >= 200) return std::nullopt;
        return Vec2((p.x - 100) * 2, p.y * 2);
    }
    // Always gives a point, so a drag can go on outside the picture: x 250 is pulled back to 200
    // and becomes (200 - 100) * 2 = 200.
    static Vec2 clamped(const Vec2& p) { return Vec2((std::clamp(p.x, 100.0f, 200.0f) - 100) * 2, p.y * 2); }
    // Passes on handle's answer, which tells whether the event was input at all.
    bool mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        return translator.handle(quorvel::test::mouseEvent(type, x, y, button));
    }
    void key(Uint32 type, SDL_Keycode code, Uint16 mod = 0, Uint8 repeat = 0) {
        translator.handle(quorvel::test::keyEvent(type, code, mod, repeat));
    }

    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    SdlInputTranslator translator{{toPicture, clamped}};
};

TEST_F(SdlInputTranslatorTest, TheLeftButtonIsOneTouchInPicturePixelsThatBarsDoNotStart) {
    mouse(SDL_MOUSEMOTION, 150, 10);     // no button held: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 50, 10);  // on a bar
    mouse(SDL_MOUSEBUTTONUP, 50, 10);
    // Inside the picture: (110 - 100) * 2 = 20 across and 10 * 2 = 20 down, the "began 20,20"
    // below.
    mouse(SDL_MOUSEBUTTONDOWN, 110, 10);
    mouse(SDL_MOUSEBUTTONDOWN, 120, 10);  // a second press while one is down: nothing
    mouse(SDL_MOUSEMOTION, 250, 20);      // dragged onto the bar: held at the edge
    mouse(SDL_MOUSEBUTTONUP, 250, 20);
    mouse(SDL_MOUSEBUTTONDOWN, 150, 5);
    // Ends the touch begun just above with "cancelled", so the left release that follows finds no
    // touch to end.
    translator.cancelTouch();
    translator.cancelTouch();  // nothing under way any more
    mouse(SDL_MOUSEBUTTONUP, 150, 5);
    // The right button is a key and not a touch, and its release is reported even with no press
    // before it.
    mouse(SDL_MOUSEBUTTONUP, 150, 5, SDL_BUTTON_RIGHT);
    EXPECT_EQ(sink->log, (std::vector<std::string>{"began 20,20", "moved 200,40", "ended 200,40", "began 100,10",
                                                   "cancelled", up(Key::KEY_SECONDARY_CLICK)}));
}

TEST_F(SdlInputTranslatorTest, KeysBecomeTheEnginesWithTheBackKeyAndUndo) {
    key(SDL_KEYDOWN, SDLK_p);
    key(SDL_KEYUP, SDLK_p);
    key(SDL_KEYDOWN, SDLK_p, 0, 1);  // held: not again
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, 0, 1);  // a held back key does not go back twice
    // With Ctrl held, Z is undo. Without it, the next line, it is still reported, but as
    // KEY_OTHER.
    key(SDL_KEYDOWN, SDLK_z, KMOD_LCTRL);
    key(SDL_KEYDOWN, SDLK_z);
    // From here the sink wants text, so Backspace stops being the back key and its repeats come
    // through.
    sink->typing = true;
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, 0, 1);  // deleting typed text repeats
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // A letter of more than one byte in UTF-8, to show that typed text arrives whole. SDL_strlcpy
    // keeps to the size of the event's buffer and ends the string.
    SDL_strlcpy(text.text.text, "ă", sizeof(text.text.text));
    translator.handle(text);
    EXPECT_EQ(sink->log, (std::vector<std::string>{down(Key::KEY_P), up(Key::KEY_P), down(Key::KEY_BACK),
                                                   down(Key::KEY_UNDO), down(Key::KEY_OTHER), down(Key::KEY_BACKSPACE),
                                                   down(Key::KEY_BACKSPACE), "text ă"}));
}

TEST_F(SdlInputTranslatorTest, WithoutASinkInputGoesNowhereAndOtherEventsAreNotInput) {
    translator.setSink(nullptr);
    // Still counts as input when nobody receives it, so handle returns true.
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, 150, 10));
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    translator.setSink(sink);
    // The press came while there was no sink, so the new sink must not be told of an end to a
    // touch it never saw begin.
    mouse(SDL_MOUSEBUTTONUP, 150, 10);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(translator.handle(quit));
    EXPECT_TRUE(sink->log.empty()) << "a release without its press is no touch";
}

}  // namespace
