/*
 * Checks how GameMessage sorts messages by id, both from the queue and when notified directly. The
 * layer manager has no main layer here, so a routed message leaves a log line ending in -1 and
 * nothing else is needed to see it arrive.
 */
#include <gtest/gtest.h>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameMessage.h"
#include "Game/Logic/GameLogic.h"
#include "LogCapture.h"
#include "engine/base/Director.h"

namespace {

class GameMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_logic = GameLogic::create();
        g_layerMgr = LayerMgr::create();
        queue = HandlerMessage::create(GameMessage::create());
    }
    void TearDown() override {
        queue.reset();
        g_layerMgr.reset();
        g_logic.reset();
        engine::Director::destroyInstance();
    }
    std::unique_ptr<HandlerMessage> queue;
};

TEST_F(GameMessageTest, IdentifiersFromOneThousandGoToTheLayerManagerOnly) {
    LogCapture log;
    // The ids lie on both sides of the limit: 999 and 0 must not reach the layer manager, while
    // 1000 itself and 1234 must.
    queue->addImmediateMessage(999, nullptr);
    queue->addImmediateMessage(1000, nullptr);
    queue->addImmediateMessage(0, nullptr);
    queue->addImmediateMessage(1234, nullptr);
    queue->update(1.0f / 60.0f);
    EXPECT_EQ(log.countMessage("updateByAction 1000 - -1"), 1);
    EXPECT_EQ(log.countMessage("updateByAction 1234 - -1"), 1);
    EXPECT_EQ(log.countMessage("updateByAction 999 - -1"), 0);
    EXPECT_EQ(log.countMessage("updateByAction 0 - -1"), 0);
}

TEST_F(GameMessageTest, MissingReceiversAreSkipped) {
    g_logic.reset();
    g_layerMgr.reset();
    // One id from each side of 1000, so both routes meet a receiver that is gone.
    queue->addImmediateMessage(1, nullptr);
    queue->addImmediateMessage(1001, nullptr);
    queue->update(1.0f / 60.0f);
    // The messages are used up even though nobody took them, rather than waiting for a receiver.
    EXPECT_EQ(queue->immediateLaneSize(), 0u);
}

TEST_F(GameMessageTest, OnNotifyRoutesTheMessageItCarries) {
    LogCapture log;
    auto router = GameMessage::create();
    // The message travels as an untyped shared pointer and is routed at once, without a queue or
    // an update.
    router->onNotify(Message::create(1500, 0.0f, nullptr));
    EXPECT_EQ(log.countMessage("updateByAction 1500 - -1"), 1);
}

}  // namespace
