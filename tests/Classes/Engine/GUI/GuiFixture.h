/*
 * Gives screen tests a running stage with silent sound and fresh copies of the globals that the
 * screens use. SetUp builds those globals on top of the engine's stage, and TearDown releases them
 * before the stage goes. step() moves the message queue on and then draws, while tap() sends a
 * touch straight to the dispatcher. Messages leave the queue through RecordingHandler, which notes
 * each id and passes the higher ones to the layer manager.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "BaseMessage/HandlerMessage.h"
#include "BaseMessage/IHandlerMessage.h"
#include "BaseMessage/Message.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/User/UserInfo.h"
#include "Resources/EncryptManager.h"
#include "Resources/GameSound.h"
#include "Resources/SoundMgr.h"
#include "engine/StageFixture.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TaskPool.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

// Records every message the queue dispatches.
class RecordingHandler : public IHandlerMessage {
public:
    void onNotify(std::shared_ptr<void>) override {}
    void doMessage(std::shared_ptr<Message> msg) override {
        ids.push_back(msg->getMsgId());
        // Id 999 is only recorded, while 1000 is recorded and also routed to the main layer. The
        // null check matters because the queue can exist without a layer manager, as it does
        // halfway through TearDown.
        if (msg->getMsgId() >= 1000 && g_layerMgr) g_layerMgr->updateByAction(msg->getMsgId(), msg->getPayload());
    }
    std::vector<int> ids;
};

// The shipped assets (decrypted as at launch), a silent audio player and the globals the screens reach; frames also
// advance the message queue as the frame loop does.
class GuiFixture : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
        // The build packs the shipped pictures encrypted.
        EncryptManager::getInstance()->setEnabledEncrypto(true);
        auto silent = std::make_unique<engine::SilentAudioEngine>();
        // Taken before the move, which leaves silent empty. The engine owns the player from then
        // on, so audio must not be used after TearDown.
        audio = silent.get();
        engine::AudioEngine::setInstance(std::move(silent));
        handler = std::make_shared<RecordingHandler>();
        g_handlerMsg = HandlerMessage::create(handler);
        g_userInfo = UserInfo::create();
        g_soundMgr = SoundMgr::create();
        g_gameSound = GameSound::create();
        g_layerMgr = LayerMgr::create();
    }
    void TearDown() override {
        // The pool goes first, so none of its tasks can run against a global that has already been
        // reset.
        engine::TaskPool::destroyInstance();
        g_layerMgr.reset();
        g_gameSound.reset();
        g_soundMgr.reset();
        g_userInfo.reset();
        g_handlerMsg.reset();
        engine::AudioEngine::setInstance(nullptr);
        EncryptManager::getInstance()->setEnabledEncrypto(false);
        StageFixture::TearDown();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The queue runs before the frame, so what a message changes is in place when that
            // step draws. step(30) gives the queue half a second.
            g_handlerMsg->update(1.0f / 60);
            frames(1);
        }
    }
    engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static engine::Vec2 centre(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        // The middle is found in the node's own space and then converted, so a 100 by 40 node
        // starts from (50, 20) wherever it is placed.
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    void tap(const engine::Vec2& at) {
        dispatcher()->dispatchTouchBegan(0, at);
        dispatcher()->dispatchTouchEnded(0, at);
    }
    void tap(engine::Node* node) { tap(centre(node)); }

    engine::SilentAudioEngine* audio = nullptr;
    std::shared_ptr<RecordingHandler> handler;
};
