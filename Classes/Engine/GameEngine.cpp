/*
 * Builds the framework's global objects at launch and takes them down at the end. init creates
 * them one by one, starts the network, loads the player's data, animations and texts, and settles
 * the language. Later steps use globals made earlier, such as g_network in connectServer and
 * g_userInfo in the language check, so the order matters. release saves a running game first and
 * then destroys the objects.
 */
#include "Engine/GameEngine.h"

#include <exception>

#include "Animation/AnimationMgr.h"
#include "BaseMessage/HandlerMessage.h"
#include "BaseMessage/ProcessHandler.h"
#include "BaseMessage/Subject.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameMessage.h"
#include "Engine/Network/GameMsgHandler.h"
#include "Engine/Network/ServerAddress.h"
#include "Engine/Platform/Platformutils.h"
#include "Engine/User/SaveFailureNotice.h"
#include "Engine/User/UserInfo.h"
#include "Game/Logic/GameLogic.h"
#include "Network/IceNetwork.h"
#include "Resources/GameSound.h"
#include "Resources/LocalizedString.h"
#include "Resources/SoundMgr.h"
#include "Utils/Log.h"

std::unique_ptr<Subject> g_observers;
std::unique_ptr<HandlerMessage> g_handlerMsg;
std::unique_ptr<SoundMgr> g_soundMgr;
std::unique_ptr<IceNetwork> g_network;
std::unique_ptr<ProcessHandler> g_processHandler;
std::unique_ptr<AnimationMgr> g_animationMgr;

// The name has to match GUILogo::kLogoAnimation, by which the logo screen refers to its animation.
const std::vector<std::array<std::string, 3>> resource = {
    {"efxLogoStudio", "armature/LogoStudio/Logo33_ske.json", "armature/LogoStudio/Logo33_tex.json"},
};

namespace {
constexpr int kLanguageNotChosen = -1;
}

void GameEngine::init() {
    g_observers = Subject::create();
    g_handlerMsg = HandlerMessage::create(GameMessage::create());
    g_soundMgr = SoundMgr::create();
    g_network = IceNetwork::create();
    connectServer(ServerAddress::host(), ServerAddress::port());
    g_gameSound = GameSound::create();
    g_layerMgr = LayerMgr::create();
    // From the first save on, one that fails is told to the player.
    SaveFailureNotice::install();
    g_userInfo = UserInfo::create();
    g_userInfo->setLocalData();
    // Only its log line is wanted.
    static_cast<void>(g_userInfo->toJson());
    g_logic = GameLogic::create();
    g_processHandler = ProcessHandler::create();
    g_animationMgr = AnimationMgr::create();
    g_animationMgr->preLoadAnimations(resource);
    LocalizedString::loadFile("res/Localized_vi");
    LocalizedString::loadFile("res/Localized_en");
    // Needs the user data set above. The system language is taken only while none is chosen, and
    // it is saved so that the choice lasts beyond this run.
    if (g_userInfo->languageGame == kLanguageNotChosen) {
        g_userInfo->languageGame = PlatformUtils::getSystemLanguage();
        g_userInfo->saveUserData();
    }
}

void GameEngine::connectServer(const std::string& host, const std::string& port) {
    if (!g_network) return;
    // The game runs without a connection when none can be made, also when the address is bad.
    try {
        if (g_network->isRunning())
            g_network->reconnect();
        else
            g_network->connect(host, port);
    } catch (const std::exception& error) {
        QLOG("connectServer %s:%s failed: %s", host.c_str(), port.c_str(), error.what());
    }
    // Installed after a failed attempt too, because the exception is caught above; a later
    // connection then already has its listener.
    g_network->setPacketListener(GameMsgHandler::create());
}

void GameEngine::release() {
    // A game in the middle is kept for the next run; quitting the program does not give it up.
    if (g_logic) g_logic->keepForResume();
    SaveFailureNotice::uninstall();
    // The frame loop goes first, so that no update runs on objects already destroyed. g_logic and
    // g_userInfo go before the network and message objects that were there when they were created.
    // Resetting an empty pointer does nothing, so the resets also work when init never ran.
    g_game.reset();
    g_animationMgr.reset();
    g_processHandler.reset();
    g_logic.reset();
    g_userInfo.reset();
    g_layerMgr.reset();
    g_gameSound.reset();
    g_network.reset();
    g_soundMgr.reset();
    g_handlerMsg.reset();
    g_observers.reset();
}
