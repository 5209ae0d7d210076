#include "WebApp.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <optional>
#include <random>

#include "BuildSettings.h"
#include "Engine/AppEntry.h"
#include "Engine/Network/ServerAddress.h"
#include "Game/Logic/RandomSource.h"
#include "WebJavaSide.h"
#include "WebTestHook.h"
#include "WebWindow.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/FrameClock.h"
#include "engine/base/Log.h"
#include "engine/base/View.h"
#include "engine/input/DirectorInputSink.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TaskPool.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "plugins/ads/AdMob.h"
#include "plugins/ads/Ads.h"

extern "C" void quorvel_keep_sound_helpers();

namespace {
constexpr engine::PictureSize kPicture{1280, 720};
// Loading between frames may take this long of each frame, so the page keeps drawing the
// loading screen (and its bar) while it loads.
constexpr double kLoadBudgetSeconds = 0.008;

// The page mounts /data on the browser's storage (IndexedDB) and loads it before the game
// starts; everything the game keeps goes there.
constexpr const char* kStorageRoot = "/data";
constexpr const char* kResourceRoot = "/assets";
// Downloaded pictures are only a cache: memory is enough.
constexpr const char* kCacheFolder = "/tmp/cache";

// Frames the page has shown since it started (read by the benchmarks).
double g_framesPresented = 0;

void makeFolder(const std::string& path) { mkdir(path.c_str(), 0700); }

// The page's ?seed=N: a whole number from 0 up, or none.
std::optional<std::int64_t> pageSeed() {
    // clang-format off
    const double given = EM_ASM_DOUBLE({
        const text = new URLSearchParams(location.search).get("seed");
        return text !== null && /^[0-9]+$/.test(text) && text.length < 16 ? Number(text) : -1;
    });
    // clang-format on
    if (given < 0) return std::nullopt;
    return static_cast<std::int64_t>(given);
}
}  // namespace

WebApp::WebApp() = default;

WebApp::~WebApp() = default;

std::string WebApp::configure() {
    setUpLog();
    setUpFolders();
    auto* director = engine::Director::getInstance();
    director->setFrameClock(std::make_unique<engine::RealFrameClock>());
    // No threads in a page that any static host can serve: loads run between frames.
    director->getTextureCache()->setSteppedLoads(true);
    engine::TaskPool::getInstance()->setStepped(true);

    engine::View::setFactory(
        [](const std::string& name) { return std::make_unique<engine::View>(name, kPicture.toSize()); });
    std::string error;
    m_window = WebWindow::open(kPicture, &error);
    if (!m_window) return error;
    m_window->setInputSink(std::make_shared<engine::DirectorInputSink>());
    m_window->setCallbacks({
        [] {
            if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
        },
        [] {
            if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
        },
        [this] { openSound(); },
    });
    director->setRenderer(m_window->getRenderer());
    // As on the desktop, a frame that changes nothing a player could see is not drawn: WebGL
    // then hands the browser no new picture to composite.
    m_window->getRenderer()->setPassUnseenChanges(true);
    // The browser lets sound start only after the first tap or key; until then it is silent.
    quorvel_keep_sound_helpers();
    // Opened with the player's first tap or key (before it a browser would keep it silent, and
    // making it would only delay the first frame); the music and preloads asked for meanwhile
    // wait for it.
    auto mixer = std::make_unique<engine::MixerAudioEngine>();
    mixer->deferOpening();
    m_mixer = mixer.get();
    engine::AudioEngine::setInstance(std::move(mixer));
    plugins::AdMob::getInstance().setAdsEnabled(false);
    plugins::Ads::getInstance().setAdsEnabled(false);

    // The deals: repeatable with the page's ?seed=N, as with the desktop's --seed.
    const std::optional<std::int64_t> given = pageSeed();
    const auto seed = given ? *given : static_cast<std::int64_t>(std::random_device{}() >> 1);
    srand48(static_cast<long>(seed));
    if (given) RandomSource::getInstance().seed(static_cast<std::uint64_t>(*given));
    ENGINE_LOG("deals seeded with %llu", static_cast<unsigned long long>(RandomSource::getInstance().getSeed()));
    registerJavaSideWeb();
    leaveNetworkUnconnected();
    ENGINE_LOG("Quorvel %s in the browser: resources %s, data %s", QUORVEL_VERSION_NAME, kResourceRoot, kStorageRoot);
    return {};
}

void WebApp::openSound() {
    if (m_mixer) m_mixer->openDeferred();
}

void WebApp::setUpLog() {
    // The browser's console; standard error would show every line as an error there. Handed over
    // whole: through standard output the page's script would take each line a character at a time.
    engine::Log::setSink([](const std::string& line) { EM_ASM({ out(UTF8ToString($0)); }, line.c_str()); });
}

void WebApp::setUpFolders() {
    makeFolder(kStorageRoot);
    const std::string state = std::string(kStorageRoot) + "/state";
    makeFolder(state);
    makeFolder("/tmp");
    makeFolder(kCacheFolder);
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(kResourceRoot);
    files->setWritablePath(kCacheFolder);
    files->setDataPath(kStorageRoot);
    files->setStatePath(state);
}

void WebApp::leaveNetworkUnconnected() {
    // An empty address fails at once, before any socket is made: the game then plays on without
    // its server exactly as it does when the server cannot be reached.
    ENGINE_LOG("network: a web page cannot open the game server's TCP connection; playing without the server");
    ServerAddress::set("", "");
}

void WebApp::launch() {
    m_app = std::make_unique<AppEntry>();
    m_app->applicationDidFinishLaunching();
    WebTestHook::install(m_window.get());
}

void WebApp::runFrame() {
    auto* director = engine::Director::getInstance();
    m_window->pumpEvents();
    engine::TaskPool::getInstance()->runSteps(kLoadBudgetSeconds);
    director->getTextureCache()->runQueuedLoads(kLoadBudgetSeconds);
    director->drawScene();
    if (!m_window->present()) return;
    ++g_framesPresented;
    if (!m_firstFrameShown) {
        m_firstFrameShown = true;
        // When the page first shows a picture of the game (read by the benchmarks).
        EM_ASM({ performance.mark("quorvel-first-frame"); });
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE double quorvel_frames_presented() { return g_framesPresented; }
