#pragma once
#include <memory>

#include "BaseMessage/HandlerMessage.h"
#include "BuiltAssets.h"
#include "Engine/AppEntry.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/User/HowToPlayStore.h"
#include "Engine/User/UserInfo.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Game/Logic/RandomSource.h"
#include "WritableFolder.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

// The whole game launched on the headless backend with the full 13 x 20 board dealt and on
// screen, the pieces landed and the message queue empty, as between two moves.
class FullBoardGame {
public:
    FullBoardGame() {
        engine::Log::setEnabled(false);
        engine::Director::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(builtAssets());
        RandomSource::getInstance().seed(13);
        m_app.applicationDidFinishLaunching();
        // A player who has seen how to play: the page would open over the first game.
        HowToPlayStore::markSeen();
        g_layerMgr->showGame();
        frames(60);
        g_userInfo->saveData(1, 13, 4, 2, 0);
        g_handlerMsg->addMessageByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(1));
        frames(120);
        ready = g_logic->getGameState() == PLAYING && g_logic->isFullBoard();
    }
    ~FullBoardGame() {
        engine::Director::getInstance()->setRenderer(nullptr);
        GameEngine::release();
        engine::UserDefault::destroyInstance();
        engine::Director::destroyInstance();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->drawScene();
    }

    bool ready = false;

private:
    // Declared before the app, so the writable path is set before the app is constructed and the
    // folder outlives it.
    WritableFolder m_writable;
    AppEntry m_app;
};
