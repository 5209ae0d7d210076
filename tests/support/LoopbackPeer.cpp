/*
 * Binds a loopback TCP socket on construction and hands out its clients one by one through
 * accept(). The port is fixed from then on, whether or not the socket listens yet. Failures while
 * setting up throw, but a wait that runs out only gives an invalid connection.
 */
#include "LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "Eventually.h"

LoopbackPeer::LoopbackPeer(bool listening) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    // Binding to port 0 let the kernel choose, so the address is read back to learn the real port.
    socklen_t length = sizeof address;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    if (listening) listen();
}

LoopbackPeer::~LoopbackPeer() {
    if (m_fillerFd >= 0) ::close(m_fillerFd);
    if (m_fd >= 0) ::close(m_fd);
}

void LoopbackPeer::listen() {
    if (::listen(m_fd, 8) != 0) throw std::runtime_error("listen failed");
}

void LoopbackPeer::listenUnanswering() {
    // Linux still queues one finished connection with a backlog of 0; the filler takes that place
    // and keeps it as long as it is neither accepted nor closed.
    if (::listen(m_fd, 0) != 0) throw std::runtime_error("listen failed");
    m_fillerFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(m_port);
    if (m_fillerFd < 0 || ::connect(m_fillerFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("filler connect failed");
}

PeerConnection LoopbackPeer::accept() {
    pollfd waiting{m_fd, POLLIN, 0};
    // accept4 alone could block for ever; poll bounds the wait.
    if (::poll(&waiting, 1, static_cast<int>(kWaitLimit.count())) <= 0) return PeerConnection(-1);
    return PeerConnection(::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC));
}
