/*
 * Turns each listener callback into a stored entry that a test can read later. Callbacks and
 * readers share one mutex, and the readers return copies, so a test may look at the results while
 * another thread still reports.
 */
#include "RecordingListener.h"

#include <algorithm>

void RecordingListener::onCloseConnect(bool shutdownOk) { record(shutdownOk ? "close" : "close-failed"); }

void RecordingListener::onDisconnect() { record("disconnect"); }

void RecordingListener::onMsgHandler(BasePacket& packet) {
    Packet copy{packet.commandId, packet.controllerId, packet.auxCode, {}};
    while (packet.bytesRemaining() > 0) copy.body.push_back(packet.get());
    // The packet is emptied into the copy before the lock is taken. Packet and event are then
    // added under one lock, so a reader who sees "message" also finds its packet.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_packets.push_back(std::move(copy));
    m_events.push_back("message");
}

void RecordingListener::pingpong() { record("pingpong"); }

std::vector<std::string> RecordingListener::events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

int RecordingListener::count(const std::string& event) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count(m_events.begin(), m_events.end(), event));
}

std::vector<RecordingListener::Packet> RecordingListener::packets() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packets;
}

void RecordingListener::record(const std::string& event) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(event);
}
