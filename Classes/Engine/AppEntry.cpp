#include "Engine/AppEntry.h"

#include <algorithm>

#include "Engine/GameClient.h"
#include "Engine/PlayServices/PlayServicesListener.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "plugins/playgames/PlayGames.h"

AppEntry::~AppEntry() { engine::AudioEngine::end(); }

engine::SurfaceAttributes AppEntry::surfaceAttributes() const {
    engine::SurfaceAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisamplingCount = 0;
    return attributes;
}

bool AppEntry::applicationDidFinishLaunching() {
    initPlugins();
    setUpView();
    addSearchPaths();
    g_game = GameClient::create();
    g_game->applicationDidFinishLaunching();
    return true;
}

void AppEntry::initPlugins() {
    // The plug-in kit is initialised first, then each plug-in gets its listener and is
    // initialised: play games, push notifications, social network, generic ads, AdMob.
    plugins::PlayGames::getInstance().setListener(PlayServicesListener::getInstance());
    plugins::PlayGames::getInstance().init();
}

void AppEntry::setUpView() {
    auto* director = engine::Director::getInstance();
    if (!director->getView()) director->setView(engine::View::create(kViewName));
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    const auto policy = director->getView()->isRetinaDisplay() ? engine::ResolutionPolicy::FixedWidth
                                                               : engine::ResolutionPolicy::FixedHeight;
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, policy);
    const engine::Size window = director->getWinSize();
    director->setContentScaleFactor(std::min(window.height / kDesignHeight, window.width / kDesignWidth));
}

void AppEntry::addSearchPaths() {
    auto* files = engine::FileUtils::getInstance();
    const std::string name = kViewName;
    files->addSearchPath(name);
    files->addSearchPath(name + "/res");
    files->addSearchPath(name + "/armature");
    files->addSearchPath("/");
}

void AppEntry::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // Directly on the audio player: the player's switches do not matter here.
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    engine::AudioEngine::getInstance()->pauseAllEffects();
}

void AppEntry::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    engine::AudioEngine::getInstance()->resumeAllEffects();
}
