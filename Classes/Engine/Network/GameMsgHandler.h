#pragma once
#include <memory>

#include "Network/PacketListener.h"

// The game's packet listener: the game has no server traffic yet, so it only logs packets.
class GameMsgHandler : public PacketListener {
public:
    static std::shared_ptr<GameMsgHandler> create();

    void onCloseConnect(bool) override {}
    void onDisconnect() override {}
    void onMsgHandler(BasePacket& packet) override;
    void pingpong() override {}
};
