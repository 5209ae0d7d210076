/*
 * Logs the controller and command numbers of each packet, leaving the packet unchanged.
 */
#include "Engine/Network/GameMsgHandler.h"

#include "Utils/Log.h"

std::shared_ptr<GameMsgHandler> GameMsgHandler::create() { return std::make_shared<GameMsgHandler>(); }

void GameMsgHandler::onMsgHandler(BasePacket& packet) {
    QLOG("onMsgHandler %d - %d", packet.controllerId, packet.commandId);
}
