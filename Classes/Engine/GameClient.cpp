/*
 * Connects the engine's scheduler to the framework: launching bootstraps the globals, schedules
 * the frame callback and shows the logo scene. From then on each frame passes through update,
 * which skips a global that does not exist.
 */
#include "Engine/GameClient.h"

#include "BaseMessage/HandlerMessage.h"
#include "BaseMessage/ProcessHandler.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameEngine.h"
#include "Engine/User/UserInfo.h"
#include "Game/Logic/GameLogic.h"
#include "Network/IceNetwork.h"
#include "Resources/EncryptManager.h"
#include "Resources/GameSound.h"
#include "engine/base/Director.h"
#include "engine/device/Device.h"

// GameEngine::init fills these apart from g_game, and GameEngine::release resets all five.
std::unique_ptr<GameClient> g_game;
std::unique_ptr<GameSound> g_gameSound;
std::unique_ptr<LayerMgr> g_layerMgr;
std::unique_ptr<UserInfo> g_userInfo;
std::unique_ptr<GameLogic> g_logic;

std::unique_ptr<GameClient> GameClient::create() { return std::unique_ptr<GameClient>(new GameClient()); }

// The scheduled lambda holds a bare this, so it must be removed before the object goes away. The
// key and target have to match those given in init.
GameClient::~GameClient() { engine::Director::getInstance()->getScheduler()->unschedule(kUpdateKey, this); }

bool GameClient::applicationDidFinishLaunching() {
    // Switched on before init, which loads the language files and animations.
    EncryptManager::getInstance()->setEnabledEncrypto(true);
    engine::Device::setKeepScreenOn(true);
    init();
    if (g_layerMgr) g_layerMgr->runGameScene();
    return true;
}

void GameClient::init() {
    // Comes first because the callback scheduled next, and the first scene after it, use the
    // globals created here.
    GameEngine::init();
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { update(dt); }, this, kUpdateInterval,
                                                              engine::kRepeatForever, 0.0f, false, kUpdateKey);
}

void GameClient::update(float dt) {
    // Messages reach the logic and the screens before the game clock and the screen's own
    // per-frame work of the same frame.
    if (g_network) g_network->update(dt);
    if (g_handlerMsg) g_handlerMsg->update(dt);
    if (g_processHandler) g_processHandler->update(dt);
    if (g_logic) g_logic->gameLoop(dt);
    if (g_layerMgr) g_layerMgr->updateByTime(dt);
}
