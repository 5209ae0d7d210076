/*
 * Feeds hand-made SDL events to a picture window and checks what it reports and what it passes on.
 * One log in the window subclass takes both the callbacks and the full-screen requests, so their
 * order can be compared as a list, while a separate sink records the keys that get through. The
 * SDL driver variables are set before a window is opened, since SDL reads them as it starts up.
 */
#include "engine/window/PictureWindow.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "SdlEvents.h"
#include "engine/LoadedLibraries.h"
#include "engine/input/InputSink.h"

namespace {

using namespace engine;
using quorvel::test::keyEvent;
using quorvel::test::windowEvent;

// A picture window made as its owners make one, on SDL's offscreen video driver, writing down
// what it reports and the full-screen switches it is asked for.
class LoggingWindow : public PictureWindow {
public:
    // Runs the three opening steps in order and stops at the first that fails. A null result means
    // no window could be made, and the tests then skip instead of failing.
    static std::unique_ptr<LoggingWindow> open(Hiding hiding) {
        // Built with new because the constructor is private, which std::make_unique could not
        // call.
        std::unique_ptr<LoggingWindow> window(new LoggingWindow(hiding));
        if (!window->startVideo() || !window->openWindow("Quorvel", {320, 180}) ||
            !window->openRenderer({320, 180}, true))
            return nullptr;
        quorvel::test::keepLoadedLibraries();
        // The callbacks hold a pointer to the log inside the heap object, so it stays good when
        // the unique_ptr is moved out to the caller.
        window->setCallbacks({[log = &window->log] { log->push_back("close"); },
                              [log = &window->log] { log->push_back("background"); },
                              [log = &window->log] { log->push_back("foreground"); }});
        return window;
    }
    std::vector<std::string> log;

private:
    explicit LoggingWindow(Hiding hiding) : PictureWindow(hiding) {}
    // Only notes the request, so the tests see that a switch was asked for without the window
    // changing.
    void toggleFullscreen() override { log.push_back("fullscreen"); }
};

// Writes down the keys it is handed.
class KeyLog : public InputSink {
public:
    void touchBegan(const Vec2&) override {}
    void touchMoved(const Vec2&) override {}
    void touchEnded(const Vec2&) override {}
    void touchCancelled() override {}
    // Writes entries such as "5 down" or "5 up", with the key code as its number, so a press and a
    // release stay apart.
    void key(EventKeyboard::KeyCode code, bool pressed) override {
        keys.push_back(std::to_string(static_cast<int>(code)) + (pressed ? " down" : " up"));
    }
    void text(const std::string&) override {}
    bool wantsText() const override { return false; }
    std::vector<std::string> keys;
};

// SDL's software renderer: no GL driver is loaded for what these tests look at.
class PictureWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    void TearDown() override {
        // Cleared again so that later tests in the same process do not inherit these drivers.
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }
};

// The desktop's window goes to the background when minimised, the page's canvas when its tab is
// hidden; each ignores the other's event, and reports each change once.
TEST_F(PictureWindowTest, EachOwnerHidesOnItsOwnEventOnce) {
    // Holds both pairs of events, with repeats in each, so one list serves both kinds of window.
    const std::vector<Uint8> events = {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                                       SDL_WINDOWEVENT_HIDDEN,    SDL_WINDOWEVENT_HIDDEN,    SDL_WINDOWEVENT_SHOWN,
                                       SDL_WINDOWEVENT_SHOWN,     SDL_WINDOWEVENT_CLOSE};
    struct Case {
        PictureWindow::Hiding hiding;
        // One entry for each event above, in the same order: what isHidden must say straight after
        // it.
        std::vector<bool> hiddenAfterEach;
    };
    for (const Case& c :
         {Case{PictureWindow::Hiding::Minimised, {true, true, false, false, false, false, false, false}},
          Case{PictureWindow::Hiding::Hidden, {false, false, false, true, true, false, false, false}}}) {
        // Made anew for each case, so its log starts empty and the one before is gone.
        auto window = LoggingWindow::open(c.hiding);
        if (!window) GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
        std::vector<bool> hidden;
        for (Uint8 what : events) {
            window->handleEvent(windowEvent(what));
            hidden.push_back(window->isHidden());
        }
        EXPECT_EQ(hidden, c.hiddenAfterEach);
        // The same three entries for both kinds. The minimised kind logs "background" at the first
        // event and "foreground" at the third; the hidden kind does so at the fourth and sixth.
        // The repeats and the other kind's events add nothing.
        EXPECT_EQ(window->log, (std::vector<std::string>{"background", "foreground", "close"}));
    }
}

TEST_F(PictureWindowTest, F11IsTheWindowsOwnSwitchAndNoKeyOfTheGame) {
    auto window = LoggingWindow::open(PictureWindow::Hiding::Minimised);
    if (!window) GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
    auto keys = std::make_shared<KeyLog>();
    window->setInputSink(keys);
    window->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_F11));
    window->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_F11, 0, 1));  // held: once
    // The release is kept from the sink as well, otherwise the game would see a key go up that
    // never went down.
    window->handleEvent(keyEvent(SDL_KEYUP, SDLK_F11));
    window->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_p));
    window->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_F11));
    // Two switches from three F11 presses, as the one marked as a repeat does not count.
    EXPECT_EQ(window->log, (std::vector<std::string>{"fullscreen", "fullscreen"}));
    // The P between the F11 presses shows that the sink is connected, so the lack of F11 means
    // something.
    EXPECT_EQ(keys->keys,
              (std::vector<std::string>{std::to_string(static_cast<int>(EventKeyboard::KeyCode::KEY_P)) + " down"}));
}

}  // namespace
