// Placeholder until the real class lands.
#pragma once
#include <memory>
#include <string>

class PacketListener {
public:
    virtual ~PacketListener() = default;
};

class IceNetwork {
public:
    static std::unique_ptr<IceNetwork> create() { return std::make_unique<IceNetwork>(); }
    virtual ~IceNetwork() = default;

    void connect(const std::string& host, const std::string& port) {
        if (m_started) return;
        m_started = true;
        m_host = host;
        m_port = port;
    }
    void reconnect() {}
    bool isRunning() const { return m_started; }
    void setPacketListener(std::shared_ptr<PacketListener> listener) {
        if (listener) m_listener = std::move(listener);
    }
    void update(float /*dt*/) {}

private:
    bool m_started = false;
    std::string m_host;
    std::string m_port;
    std::shared_ptr<PacketListener> m_listener;
};
