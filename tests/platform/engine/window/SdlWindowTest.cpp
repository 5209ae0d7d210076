/*
 * Runs a real SDL window together with the Director. Input enters as SDL events, passes through
 * the window and its DirectorInputSink to the event dispatcher, and is recorded by listeners on a
 * scene. Drawing goes the other way: the fixture runs frames into the window's renderer, and
 * present tells whether there was anything new to show. The Director is given that renderer, so it
 * has to be destroyed before the window.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "SdlEvents.h"
#include "engine/LoadedLibraries.h"
#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/input/DirectorInputSink.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/window/SdlWindow.h"

namespace {

using namespace engine;

// A real window on SDL's offscreen video driver: no display needed. Input is fed in as the
// SDL events a person would cause.
class SdlWindowTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Has to be in the environment before the window is opened, as SDL picks its driver when
        // video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Result<std::unique_ptr<SdlWindow>> window = SdlWindow::open("Quorvel", {320, 180});
        // Skipping here leaves m_window null and the test body is not run, but TearDown still is.
        if (!window) GTEST_SKIP() << "no SDL video driver: " << window.error();
        m_window = std::move(window).value();
        quorvel::test::keepLoadedLibraries();
        // The same 320 x 180 as the picture, so the touch positions the window delivers and the
        // Director's frame use one scale.
        Director::getInstance()->setFrameSize(320, 180);
        Director::getInstance()->setRenderer(m_window->getRenderer());
        m_window->setInputSink(std::make_shared<DirectorInputSink>());
    }
    void TearDown() override {
        // The Director lets go first, as it was handed the window's renderer. The window may be
        // null here after a skip, which reset allows.
        Director::destroyInstance();
        m_window.reset();
        StageFixture::TearDown();
    }
    // `which` SDL_TOUCH_MOUSEID: the mouse events SDL makes from a finger on a touch screen.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        m_window->handleEvent(quorvel::test::mouseEvent(type, x, y, SDL_BUTTON_LEFT, which));
    }
    void key(Uint32 type, SDL_Keycode code) { m_window->handleEvent(quorvel::test::keyEvent(type, code)); }
    void windowEvent(Uint8 what) { m_window->handleEvent(quorvel::test::windowEvent(what)); }
    std::unique_ptr<SdlWindow> m_window;
};

TEST_F(SdlWindowTest, TitledResizableAndLetterBoxedAtItsAspect) {
    EXPECT_STREQ(SDL_GetWindowTitle(m_window->getNativeWindow()), "Quorvel");
    EXPECT_TRUE(SDL_GetWindowFlags(m_window->getNativeWindow()) & SDL_WINDOW_RESIZABLE);
    // Twice as wide at the same height: the picture keeps its 320 x 180 and is centred, with bars
    // of (640 - 320) / 2 = 160 on either side.
    SDL_SetWindowSize(m_window->getNativeWindow(), 640, 180);
    const Rect picture = m_window->getPictureRect();
    EXPECT_FLOAT_EQ(picture.origin.x, 160.0f);
    EXPECT_FLOAT_EQ(picture.size.width, 320.0f);
    EXPECT_FLOAT_EQ(picture.size.height, 180.0f);
    // Takes off the left bar: 192 - 160 = 32, with y unchanged as there is no bar above.
    const std::optional<Vec2> p = m_window->windowToPicture({192, 18});
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 32.0f);
    EXPECT_FLOAT_EQ(p->y, 18.0f);
    // One pixel left of the picture, and below the first pixel right of it: 160 + 320 = 480 no
    // longer belongs to it.
    EXPECT_FALSE(m_window->windowToPicture({159, 18}));
    EXPECT_FALSE(m_window->windowToPicture({480, 18}));
}

TEST_F(SdlWindowTest, TheMouseIsOneTouchInDesignCoordinates) {
    // A frame of 320 x 180 shown as 1280 x 720 makes one picture pixel four design units.
    Director::getInstance()->setDesignResolutionSize(1280, 720, ResolutionPolicy::FixedHeight);
    Scene* scene = runNewScene();
    std::vector<std::string> log;
    auto* listener = EventListenerTouchOneByOne::create();
    // Notes the position in design coordinates, where y runs upwards, unlike SDL's.
    auto record = [&log](const char* phase, Touch* touch) {
        log.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                      std::to_string(static_cast<int>(touch->getLocation().y)));
    };
    listener->onTouchBegan = [&](Touch* t, Event*) {
        record("began", t);
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) { record("moved", t); };
    listener->onTouchEnded = [&](Touch* t, Event*) { record("ended", t); };
    listener->onTouchCancelled = [&](Touch* t, Event*) { record("cancelled", t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: nothing
    // Becomes x 32 * 4 = 128 and y 720 - 18 * 4 = 648, the "began 128,648" below.
    mouse(SDL_MOUSEBUTTONDOWN, 32, 18);
    mouse(SDL_MOUSEMOTION, 64, 36);
    mouse(SDL_MOUSEBUTTONUP, 64, 36);
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    // Losing the focus with the button down cancels the touch where it was. No release follows,
    // and the finger's press after it must still begin a new touch.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // A finger on a touch screen is the same one touch.
    mouse(SDL_MOUSEBUTTONDOWN, 32, 18, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEMOTION, 64, 36, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 64, 36, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(log, (std::vector<std::string>{"began 128,648", "moved 256,576", "ended 256,576", "began 0,720",
                                             "cancelled 0,720", "began 128,648", "moved 256,576", "ended 256,576"}));

    // Letter-boxed in a wider window: a press on a bar touches nothing; a touch dragged onto a bar
    // ends at the picture's edge.
    log.clear();
    SDL_SetWindowSize(m_window->getNativeWindow(), 640, 180);
    // With the picture now at x 160 to 480, 100 lies on the left bar and 560 on the right one.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 90);
    mouse(SDL_MOUSEBUTTONUP, 100, 90);
    mouse(SDL_MOUSEBUTTONDOWN, 560, 90);
    mouse(SDL_MOUSEBUTTONUP, 560, 90);
    // Counted from the picture's left edge: (320 - 160) * 4 = 640 across, and 720 - 90 * 4 = 360
    // up.
    mouse(SDL_MOUSEBUTTONDOWN, 320, 90);
    // 600 is beyond the picture and is held at its right edge, 320 * 4 = 1280. The release at the
    // same place ends there too.
    mouse(SDL_MOUSEMOTION, 600, 90);
    mouse(SDL_MOUSEBUTTONUP, 600, 90);
    EXPECT_EQ(log, (std::vector<std::string>{"began 640,360", "moved 1280,360", "ended 1280,360"}));
}

TEST_F(SdlWindowTest, EscapeAndBackspaceAreTheBackKeyUnlessTextIsBeingTyped) {
    Scene* scene = runNewScene();
    std::vector<std::string> log;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](EventKeyboard::KeyCode k, Event*) { log.push_back("down " + std::to_string(int(k))); };
    listener->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) { log.push_back("up " + std::to_string(int(k))); };
    listener->onTextInput = [&](const std::string& text, Event*) { log.push_back("text " + text); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    const std::string back = std::to_string(int(EventKeyboard::KeyCode::KEY_BACK));
    const std::string backspace = std::to_string(int(EventKeyboard::KeyCode::KEY_BACKSPACE));

    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    // A release alone is enough to show that Backspace is taken for the back key while nothing is
    // being typed.
    key(SDL_KEYUP, SDLK_BACKSPACE);
    // Switched on in the dispatcher and not in the window, so this also checks that the window
    // learns of it through its sink.
    Director::getInstance()->getEventDispatcher()->setTextInputActive(true);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));
    // Typed text comes as an event of its own and goes to onTextInput, not to the key callbacks.
    m_window->handleEvent(text);
    EXPECT_EQ(log,
              (std::vector<std::string>{"down " + back, "up " + back, "up " + back, "down " + backspace, "text é"}));
}

TEST_F(SdlWindowTest, CloseMinimiseAndRestoreAreReported) {
    std::vector<std::string> log;
    m_window->setCallbacks(
        {[&] { log.push_back("close"); }, [&] { log.push_back("background"); }, [&] { log.push_back("foreground"); }});
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The second one must not report "background" again.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(m_window->isMinimised());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(log, (std::vector<std::string>{"background", "foreground", "close"}));
}

TEST_F(SdlWindowTest, OnlyFramesThatChangeSomethingArePresented) {
    auto* layer = ColorLayer::create(Color4B::GREEN);
    runNewScene()->addChild(layer);
    // Draws the new scene. The present that follows uses up the change, so the same scene drawn
    // again has nothing to show.
    frames(1);
    EXPECT_TRUE(m_window->present());
    frames(1);
    EXPECT_FALSE(m_window->present()) << "nothing changed";
    layer->setColor(Color3B::RED);
    frames(1);
    EXPECT_TRUE(m_window->present());
    // Brings the window back to having nothing to show, so each later true is due to the step just
    // before it.
    frames(1);
    EXPECT_FALSE(m_window->present());
    // Contents lost (exposed), the window resized, or minimised and back: drawn again.
    for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_DISPLAY_CHANGED}) {
        // The scene stays the same, so only the event can be the reason to present again.
        windowEvent(what);
        frames(1);
        EXPECT_TRUE(m_window->present()) << int(what);
    }
    // The test hands the window no event this time: present has to notice the new output size.
    SDL_SetWindowSize(m_window->getNativeWindow(), 400, 400);
    frames(1);
    EXPECT_TRUE(m_window->present()) << "the output changed size";
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // A real change, which would be presented if the window were showing, so the false below is
    // due to the minimising alone.
    layer->setColor(Color3B::BLUE);
    frames(1);
    EXPECT_FALSE(m_window->present()) << "minimised";
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    frames(1);
    EXPECT_TRUE(m_window->present()) << "restored";
}

TEST_F(SdlWindowTest, TheLastFrameReadsBackAtPictureSizeWhateverTheWindowsSize) {
    runNewScene()->addChild(ColorLayer::create(Color4B::GREEN));
    // A square window that does not fit the picture's shape, so reading back the window's own
    // pixels would give the wrong size.
    SDL_SetWindowSize(m_window->getNativeWindow(), 500, 500);
    frames(1);
    m_window->present();
    const Image frame = m_window->getRenderer()->readPixels();
    ASSERT_EQ(frame.getWidth(), 320);
    ASSERT_EQ(frame.getHeight(), 180);
    // The middle of the picture: full green and no red, so the layer was read back and the
    // channels are in the expected order.
    EXPECT_EQ(frame.pixelAt(160, 90)[1], 255);
    EXPECT_EQ(frame.pixelAt(160, 90)[0], 0);
}

// Stands apart from the fixture, which sets a driver and opens a window before each test; here the
// environment has to be bare first.
TEST(SdlWindowOpenTest, WithoutADisplayOnlyTheErrorComesBackUnlessADriverIsAskedFor) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // Copied into strings before anything is unset, because a pointer from getenv need not stay
    // good once the environment changes.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : names)
        if (const char* value = getenv(name)) saved.emplace_back(name, value);
    for (const char* name : names) unsetenv(name);
    const Result<std::unique_ptr<SdlWindow>> refused = SdlWindow::open("Quorvel", {320, 180});
    EXPECT_FALSE(refused);
    // The plain constant is expected, so a caller can tell a missing display from other errors by
    // comparing.
    EXPECT_EQ(refused.error(), SdlWindow::kNoDisplay);
    // A driver asked for by name is used, even one without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const Result<std::unique_ptr<SdlWindow>> opened = SdlWindow::open("Quorvel", {320, 180});
    ASSERT_TRUE(opened) << opened.error();
    quorvel::test::keepLoadedLibraries();
    EXPECT_NE(opened.value(), nullptr);
    // Removed before the old values return: the loop below only sets variables that existed, so a
    // driver that was not set before would otherwise stay behind.
    unsetenv("SDL_VIDEODRIVER");
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace
