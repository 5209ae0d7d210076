#pragma once
#include <cstdint>
#include <string>

#include "PeerConnection.h"

// A TCP server on 127.0.0.1 at a port the system picks. Bound at once; until listen() it
// refuses connections, which makes a dependable "no server" without racing for a free port.
class LoopbackPeer {
public:
    explicit LoopbackPeer(bool listening = true);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    void listen();
    // Listens with a backlog that one connection of its own already fills, so the kernel
    // leaves further connects unanswered: a server that never replies.
    void listenUnanswering();
    std::string port() const { return std::to_string(m_port); }
    // The next client connection; an invalid one when none comes within the wait limit.
    PeerConnection accept();

private:
    int m_fd = -1;
    int m_fillerFd = -1;
    uint16_t m_port = 0;
};
