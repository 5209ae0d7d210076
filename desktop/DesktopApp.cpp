/*
 * Runs the game as a desktop process: configure turns the options into engine state, and run
 * launches the game, loops over frames and takes everything down again. configure has to succeed
 * before run, because the clock, the view factory and the window that launching builds on are put
 * in place there. A frame pumps window events, draws the scene through the Director and presents
 * the result. Without a window the pump and present steps do nothing, and a renderer is attached
 * only while a screenshot is taken. Much of the state sits in engine singletons that point at
 * objects owned here, so teardown follows a fixed order.
 */
#include "DesktopApp.h"

#include <cstdlib>
#include <random>
#include <thread>

#include "AlsaMessages.h"
#include "BaseMessage/MonotonicClock.h"
#include "BuildSettings.h"
#include "DesktopFolders.h"
#include "DesktopLog.h"
#include "Engine/AppEntry.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/Network/ServerAddress.h"
#include "Game/Autoplay/Autoplay.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/RandomSource.h"
#include "JavaSideDesktop.h"
#include "ResourceFolder.h"
#include "SignalWatcher.h"
#include "WindowPlaceFile.h"
#include "engine/audio/AudioEngineFactory.h"
#include "engine/base/Director.h"
#include "engine/base/FrameClock.h"
#include "engine/base/Log.h"
#include "engine/base/View.h"
#include "engine/device/SdlScreenSaver.h"
#include "engine/input/DirectorInputSink.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TaskPool.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/window/SdlWindow.h"
#include "plugins/ads/AdMob.h"
#include "plugins/ads/AdScreenPresenter.h"
#include "plugins/ads/Ads.h"

DesktopApp::DesktopApp(DesktopOptions options) : m_options(std::move(options)) {}

// Defaulted here rather than in the header, which only forward-declares the types held by
// unique_ptr; deleting them needs their full definitions.
DesktopApp::~DesktopApp() = default;

// Folders and log come before the rest, so later steps can write to the log and find files. The
// first failure returns at once and leaves the steps after it undone.
engine::Result<> DesktopApp::configure() {
    // First of all, so a signal that arrives during set-up still ends the run cleanly.
    SignalWatcher::install();
    if (engine::Result<> folders = setUpFolders(); !folders) return folders;
    auto* files = engine::FileUtils::getInstance();

    // The port is passed on only together with a host; with an empty host the server address stays
    // as it was.
    if (!m_options.serverHost.empty()) ServerAddress::set(m_options.serverHost, m_options.serverPort);

    auto* director = engine::Director::getInstance();
    if (m_options.headless) {
        director->setFrameClock(std::make_unique<engine::FixedStepFrameClock>());
        // Timers follow the frames, so a headless run is the same however fast it goes.
        tk1::MonotonicClock::setSource(
            [director] { return static_cast<std::int64_t>(director->getTotalTime() * 1e9); });
        if (!m_options.realtime) {
            // Background loads finish within the frame that asks for them, so N frames are the
            // same N frames on every run, however fast the machine is.
            director->getTextureCache()->setInlineLoads(true);
            engine::TaskPool::getInstance()->setInline(true);
        }
    } else {
        // With a window the game follows real time, and MonotonicClock keeps its own source.
        director->setFrameClock(std::make_unique<engine::RealFrameClock>());
    }

    if (engine::Result<> drawing = setUpDrawing(); !drawing) return drawing;
    // A headless run gets the silent backend just below, so ALSA's messages are redirected only
    // for a run with a window.
    if (!m_options.headless) AlsaMessages::sendToLog();
    engine::AudioEngine::setInstance(engine::AudioEngineFactory::create(
        m_options.headless ? engine::AudioBackend::Silent : engine::AudioBackend::Mixer));
    // The desktop has no ad network: only --ads shows the stand-ins.
    const bool ads = m_options.ads && !m_options.noAds;
    // noAds wins when both options are set. Both plugins get the same answer.
    plugins::AdMob::getInstance().setAdsEnabled(ads);
    plugins::Ads::getInstance().setAdsEnabled(ads);

    engine::SdlScreenSaver::install();

    // The shift drops one bit, so a drawn seed is never negative: 4294967295 becomes 2147483647. A
    // seed from the options is used as given, including 0, since the test is for presence and not
    // for value.
    const std::int64_t seed = m_options.seed ? *m_options.seed : static_cast<std::int64_t>(std::random_device{}() >> 1);
    srand48(static_cast<long>(seed));
    // The deals: repeatable with --seed, otherwise seeded from the clock.
    if (m_options.seed) RandomSource::getInstance().seed(static_cast<std::uint64_t>(*m_options.seed));
    // The seed is read back from RandomSource, so the log names it even when no seed was given and
    // the deals can be repeated later.
    ENGINE_LOG("deals seeded with %llu", static_cast<unsigned long long>(RandomSource::getInstance().getSeed()));
    // The capture logs its own failure; the Java side has no answer to give.
    registerJavaSideDesktop([this](const std::string& path) { (void)saveScreenshot(path); });
    // The random seed in this line is the one given to srand48. Without --seed it is drawn
    // separately from the seed of the deals logged above, so the two can differ.
    ENGINE_LOG("Quorvel %s: resources %s, data %s, state %s, cache %s, random seed %lld%s", QUORVEL_VERSION_NAME,
               files->getResourceRoot().c_str(), files->getDataPath().c_str(), files->getStatePath().c_str(),
               files->getWritablePath().c_str(), static_cast<long long>(seed), m_options.headless ? ", headless" : "");
    return {};
}

// Leaves one of three states: a window, an offscreen picture (headless with a screenshot asked
// for), or neither (headless without one). The other methods tell them apart by testing m_window
// and m_offscreen for null.
engine::Result<> DesktopApp::setUpDrawing() {
    const engine::PictureSize picture = m_options.picture;
    // The lambda holds its own copy of the size, so the factory does not depend on this object
    // staying alive.
    engine::View::setFactory(
        [picture](const std::string& name) { return std::make_unique<engine::View>(name, picture.toSize()); });
    auto* director = engine::Director::getInstance();
    if (m_options.headless) {
        // Headless frames are not drawn; the screenshot draws the scene as the last frame left it.
        if (m_options.screenshot.empty()) return {};
        // Made now and not at the end of the run, so a size that cannot be drawn fails before the
        // game is launched.
        m_offscreen = engine::SdlRenderer::createOffscreen(picture.width, picture.height);
        if (!m_offscreen)
            return engine::Failure{"cannot make an offscreen picture of " + std::to_string(picture.width) + "x" +
                                   std::to_string(picture.height)};
        return {};
    }
    engine::Result<std::unique_ptr<engine::SdlWindow>> window = engine::SdlWindow::open("Quorvel", picture);
    if (!window) {
        // Set on this path alone, so the caller can tell a missing window from a bad option.
        m_windowUnavailable = true;
        return engine::Failure{window.error()};
    }
    m_window = std::move(window).value();
    m_window->setInputSink(std::make_shared<engine::DirectorInputSink>());
    restoreWindowPlace();
    // The first callback only asks the Director to end; the loop then stops before its next frame,
    // and run still saves and tears down in order. The other two look the application up when
    // called and check for null, because the window is open before launch creates the application.
    m_window->setCallbacks({
        [] { engine::Director::getInstance()->end(); },
        [] {
            if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
        },
        [] {
            if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
        },
    });
    director->setRenderer(m_window->getRenderer());
    return {};
}

WindowPlaceFile DesktopApp::windowPlaceFile() {
    return WindowPlaceFile(engine::FileUtils::getInstance()->getStatePath());
}

// With nothing saved the window stays as it was opened.
void DesktopApp::restoreWindowPlace() {
    const std::optional<WindowPlaceFile::Saved> saved = windowPlaceFile().read();
    if (!saved) return;
    // A display taken away or made smaller since: the window opens where it would the first time.
    const bool fits = saved->place.fitsOn(engine::SdlWindow::displays());
    // Full screen is restored even when the saved place no longer fits; only the place is dropped
    // then.
    m_window->restore(fits ? std::optional(saved->place) : std::nullopt, saved->fullscreen);
}

// A headless run returns here, so it leaves the place saved by an earlier run alone. A failed
// write is only logged and does not change the exit status.
void DesktopApp::keepWindowPlace() {
    if (!m_window) return;
    const engine::Result<> kept = windowPlaceFile().write({m_window->getWindowedPlace(), m_window->isFullscreen()});
    if (!kept) ENGINE_LOG("%s", kept.error().c_str());
}

// Tries the larger picture first. A size that is not found, cannot be read or does not decode
// falls through to the next one; an empty image comes back when neither works.
engine::Image DesktopApp::loadIcon() {
    auto* files = engine::FileUtils::getInstance();
    for (const char* size : {"256x256", "64x64"}) {
        const std::string path = files->fullPathForFilename(std::string("icons/hicolor/") + size + "/apps/quorvel.png");
        std::vector<unsigned char> data;
        if (path.empty() || files->getContents(path, data) != engine::FileUtils::Status::OK) continue;
        engine::Image icon = engine::Image::decode(data.data(), data.size());
        if (!icon.isEmpty()) return icon;
    }
    ENGINE_LOG("no window icon in %s", files->getResourceRoot().c_str());
    return {};
}

// Serves both the capture asked for by the Java side during the run and the one run makes at the
// end.
engine::Result<> DesktopApp::saveScreenshot(const std::string& path) {
    auto* director = engine::Director::getInstance();
    // Reached when a headless run without a screenshot option is asked for a capture. The picture
    // is kept in m_offscreen, so later captures use it again.
    if (!m_window && !m_offscreen)
        m_offscreen = engine::SdlRenderer::createOffscreen(m_options.picture.width, m_options.picture.height);
    if (!m_window && m_offscreen) {
        // Headless frames stay undrawn: the offscreen picture is drawn for this capture only.
        director->setRenderer(m_offscreen);
        director->render();
        // Detaching the renderer leaves the frames that follow undrawn again.
        director->setRenderer(nullptr);
    }
    engine::SdlRenderer* renderer = m_window ? m_window->getRenderer().get() : m_offscreen.get();
    const engine::Result<> written =
        renderer ? renderer->saveScreenshot(path) : engine::Failure{"there is no picture to capture"};
    // The log gets the detailed cause; the returned failure names only the path.
    if (!written) {
        ENGINE_LOG("cannot write the screenshot %s: %s", path.c_str(), written.error().c_str());
        return engine::Failure{"cannot write the screenshot " + path};
    }
    ENGINE_LOG("screenshot written to %s", path.c_str());
    return {};
}

// The ended game is saved and the screenshot taken while the game still exists, before teardown.
// Only a failed screenshot makes the status 1; a run stopped by a signal still returns 0.
int DesktopApp::run() {
    launch();
    runFrames();
    // However the run ends (--frames, a signal, the window closed), a game that ended in its last
    // frames is kept: its save would otherwise come a few frames later, after the level-clear message.
    if (g_logic) g_logic->saveEndedGame();
    const engine::Result<> screenshot =
        m_options.screenshot.empty() ? engine::Result<>() : saveScreenshot(m_options.screenshot);
    const bool screenshotFailed = !screenshot;
    if (screenshotFailed) m_failure = screenshot.error();
    if (SignalWatcher::stopRequested())
        ENGINE_LOG("run ended by signal %d after %llu frames", SignalWatcher::lastSignal(),
                   static_cast<unsigned long long>(m_frames));
    else
        ENGINE_LOG("run ended after %llu frames", static_cast<unsigned long long>(m_frames));
    teardown();
    return screenshotFailed ? 1 : 0;
}

void DesktopApp::launch() {
    // Built on the Director's event dispatcher, so teardown drops it before the Director is
    // destroyed.
    m_textInput = std::make_unique<TextInputBridge>(engine::Director::getInstance()->getEventDispatcher());
    m_app = std::make_unique<AppEntry>();
    m_surface = m_app->surfaceAttributes();
    m_app->applicationDidFinishLaunching();
    // The icon is an encrypted picture like every other: it is read once launching has put the
    // decrypting file access in place.
    if (m_window) m_window->setIcon(loadIcon());
    m_adScreen = std::make_unique<plugins::AdScreenPresenter>();
    // Both plugins get a plain pointer while m_adScreen keeps ownership, so teardown has to clear
    // the pointers before it resets the presenter.
    plugins::AdMob::getInstance().setPresenter(m_adScreen.get());
    plugins::Ads::getInstance().setPresenter(m_adScreen.get());
    if (m_options.autoplay) {
        // Drawn from the run's seeded numbers, so --seed repeats the player too.
        m_autoplay = std::make_unique<Autoplay>(static_cast<std::uint64_t>(lrand48()));
        m_autoplay->start();
    }
}

// The end is tested before each frame, so a limit of 0 draws nothing. An end requested in the
// middle of a frame lets that frame be presented and counted first.
void DesktopApp::runFrames() {
    auto* director = engine::Director::getInstance();
    while (!runShouldEnd()) {
        const auto frameStart = std::chrono::steady_clock::now();
        pumpEvents();
        director->drawScene();
        presentFrame();
        ++m_frames;
        // A headless run without realtime skips the wait and goes as fast as the machine allows.
        if (!m_options.headless || m_options.realtime) waitForNextFrame(frameStart);
    }
}

bool DesktopApp::runShouldEnd() const {
    if (SignalWatcher::stopRequested()) return true;
    if (engine::Director::getInstance()->isEndRequested()) return true;
    // Without a limit this is false and the run goes on. With a limit of 3 it turns true once
    // three frames are counted.
    return m_options.frames && m_frames >= *m_options.frames;
}

void DesktopApp::pumpEvents() {
    if (m_window) m_window->pumpEvents();
}

void DesktopApp::presentFrame() {
    if (m_window) m_window->present();
}

// Waits from the start of the frame, so the work done counts towards the interval: with 16 ms and
// a frame that took 5 ms, it sleeps about 11 ms. A frame that overran returns at once, and the
// lost time is not made up, as the next frame counts from its own start.
void DesktopApp::waitForNextFrame(std::chrono::steady_clock::time_point frameStart) const {
    const auto interval = std::chrono::duration<double>(engine::Director::getInstance()->getAnimationInterval());
    std::this_thread::sleep_until(frameStart +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval));
}

void DesktopApp::teardown() {
    // Comes first because it reads the place from the window, which is closed further down.
    keepWindowPlace();
    m_autoplay.reset();
    plugins::AdMob::getInstance().setPresenter(nullptr);
    plugins::Ads::getInstance().setPresenter(nullptr);
    m_adScreen.reset();
    // The application object first (it ends the audio), then the globals, the frame loop first.
    m_app.reset();
    GameEngine::release();
    m_textInput.reset();
    engine::UserDefault::destroyInstance();
    // In a headless run the source holds a pointer to the Director, so it has to go before the
    // Director does.
    tk1::MonotonicClock::setSource({});
    engine::Director::destroyInstance();
    // The Director was given this window's renderer, so the window outlives it.
    m_window.reset();
    m_offscreen.reset();
    engine::View::setFactory({});
}

engine::Result<> DesktopApp::setUpFolders() {
    const bool single = !m_options.writablePath.empty();
    const DesktopFolders folders =
        single ? DesktopFolders::single(m_options.writablePath) : DesktopFolders::fromEnvironment();
    // An unusable folder ends the run only when the options named it. With the default folders the
    // game still starts, and the warning waits until the log is set up.
    const std::optional<std::string> unusable = folders.create();
    if (unusable && single) return engine::Failure{"cannot use the writable folder '" + *unusable + "'"};
    if (engine::Result<> log = DesktopLog::setUp(m_options, folders.state); !log) return log;
    if (unusable) DesktopLog::tell("cannot use the folder " + *unusable + ": what belongs there will not be kept");
    // Files move before the game is launched, so it finds its records in their new place.
    folders.moveEarlierFiles();

    const std::string resources = m_options.resources.empty() ? ResourceFolder::findDefault() : m_options.resources;
    // Checked before the resource root is set, so a wrong folder is reported here and not as
    // missing files later.
    if (engine::Result<> game = ResourceFolder::check(resources); !game) return game;
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resources);
    files->setWritablePath(folders.cache);
    files->setDataPath(folders.data);
    files->setStatePath(folders.state);
    return {};
}
