/*
 * Splits due messages by identifier: 15 goes to g_logic, 1001 to the layer manager. A message
 * whose receiver does not exist is dropped.
 */
#include "Engine/GameMessage.h"

#include "BaseMessage/Message.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Game/Logic/GameLogic.h"

std::shared_ptr<GameMessage> GameMessage::create() { return std::make_shared<GameMessage>(); }

// The cast is unchecked, so the payload must really be a Message; a null one stays null and
// doMessage ignores it.
void GameMessage::onNotify(std::shared_ptr<void> payload) { doMessage(std::static_pointer_cast<Message>(payload)); }

void GameMessage::doMessage(std::shared_ptr<Message> msg) {
    if (!msg) return;
    if (msg->getMsgId() < kFirstScreenMessage) {
        if (g_logic) g_logic->update(msg->getMsgId(), msg->getPayload());
    } else if (g_layerMgr) {
        g_layerMgr->updateByAction(msg->getMsgId(), msg->getPayload());
    }
}
