#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Network/PacketListener.h"

// Records every event it gets, from whichever thread, in order.
class RecordingListener : public PacketListener {
public:
    struct Packet {
        int32_t commandId;
        uint8_t controllerId;
        int16_t auxCode;
        std::vector<uint8_t> body;
    };

    void onCloseConnect(bool shutdownOk) override;
    void onDisconnect() override;
    void onMsgHandler(BasePacket& packet) override;
    void pingpong() override;

    // "close", "close-failed", "disconnect", "message" or "pingpong", oldest first.
    std::vector<std::string> events() const;
    int count(const std::string& event) const;
    std::vector<Packet> packets() const;

private:
    void record(const std::string& event);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
    std::vector<Packet> m_packets;
};
