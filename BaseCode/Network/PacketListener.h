#pragma once
#include "Network/BasePacket.h"

// Receives the connection's events. onMsgHandler runs on the main thread; the others run on
// the connection's worker threads.
class PacketListener {
public:
    virtual ~PacketListener() = default;
    // A connection whose socket was open has been stopped; shutdownOk tells whether shutting
    // the socket down succeeded.
    virtual void onCloseConnect(bool shutdownOk) = 0;
    // The peer reset the connection or refused it while reading.
    virtual void onDisconnect() = 0;
    // One received packet: header parsed, read position at the body.
    virtual void onMsgHandler(BasePacket& packet) = 0;
    // The connection has been silent for the whole silence limit.
    virtual void pingpong() = 0;
};
