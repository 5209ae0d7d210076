/*
 * Brings the application up and carries it through the background and back. Launch runs in a fixed
 * order: plug-ins with their listeners, the director's view and resolution, the file search paths,
 * and last the game object, which starts with all of these in place. Going to the background stops
 * the director's animation and pauses the audio, and coming back undoes both.
 */
#include "Engine/AppEntry.h"

#include <algorithm>

#include "BuildSettings.h"
#include "Engine/AdsPlugin/AdsActionHandler.h"
#include "Engine/Adverts/AdMobHandler.h"
#include "Engine/GameClient.h"
#include "Engine/OneSignal/OneSignalHandler.h"
#include "Engine/PlayServices/PlayServicesListener.h"
#include "Platforms/FaceBookHandler.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "plugins/PluginKit.h"
#include "plugins/ads/AdMob.h"
#include "plugins/ads/Ads.h"
#include "plugins/playgames/PlayGames.h"
#include "plugins/push/Push.h"
#include "plugins/social/SocialPlugin.h"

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
    // The global is assigned before the game's own launch method runs, so code reached from that
    // method can already use g_game.
    g_game = GameClient::create();
    g_game->applicationDidFinishLaunching();
    return true;
}

void AppEntry::initPlugins() {
    plugins::PluginKit::getInstance().init(QUORVEL_PLUGIN_APP_KEY, QUORVEL_PLUGIN_APP_SECRET, "googleplay", false);
    // Each plug-in gets its listener before it starts, so no answer is lost; the order is fixed.
    auto& playGames = plugins::PlayGames::getInstance();
    playGames.setListener(PlayServicesListener::getInstance());
    playGames.init();
    auto& push = plugins::Push::getInstance();
    push.setListener(OneSignalHandler::getInstance());
    push.init();
    auto& social = plugins::SocialPlugin::getInstance();
    social.setListener(FaceBookHandler::getInstance());
    social.init();
    auto& ads = plugins::Ads::getInstance();
    ads.setListener(AdsActionHandler::getInstance());
    ads.init();
    auto& adMob = plugins::AdMob::getInstance();
    adMob.setListener(AdMobHandler::getInstance());
    adMob.init();
}

void AppEntry::setUpView() {
    auto* director = engine::Director::getInstance();
    // A view that already exists is kept; the settings below are applied to it all the same.
    if (!director->getView()) director->setView(engine::View::create(kViewName));
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    // The policy is read from the view, so a view must have been set by this point.
    const auto policy = director->getView()->isRetinaDisplay() ? engine::ResolutionPolicy::FixedWidth
                                                               : engine::ResolutionPolicy::FixedHeight;
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, policy);
    const engine::Size window = director->getWinSize();
    // The smaller of the two ratios wins: a window size of 1600 x 720 gives min(1.0, 1.25) = 1.0.
    director->setContentScaleFactor(std::min(window.height / kDesignHeight, window.width / kDesignWidth));
}

void AppEntry::addSearchPaths() {
    auto* files = engine::FileUtils::getInstance();
    const std::string name = kViewName;
    // The resource folder shares the view's name, so changing kViewName also changes where files
    // are looked up.
    files->addSearchPath(name);
    files->addSearchPath(name + "/res");
    files->addSearchPath(name + "/armature");
    files->addSearchPath("/");
}

void AppEntry::applicationDidEnterBackground() {
    // This stops the director's animation as a whole, while an AdBreak pauses only the game's
    // scheduler target and leaves the director drawing.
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
