// Placeholder until the real class lands.
#pragma once
#include <memory>

#include "Network/IceNetwork.h"

class GameMsgHandler : public PacketListener {
public:
    static std::shared_ptr<GameMsgHandler> create() { return std::make_shared<GameMsgHandler>(); }
};
