/*
 * Owns one connected socket and reads and writes on it in the server's place. The descriptor is -1
 * once closed or moved from, and close() checks for that, so ending a connection twice does
 * nothing. Reads poll first, and the wait limit starts anew with each poll rather than covering
 * the whole call.
 */
#include "PeerConnection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "Eventually.h"

PeerConnection::PeerConnection(int fd) : m_fd(fd) {}

PeerConnection::PeerConnection(PeerConnection&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

PeerConnection& PeerConnection::operator=(PeerConnection&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

PeerConnection::~PeerConnection() { close(); }

void PeerConnection::send(const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; the default SIGPIPE
        // would end the test process. The loop goes on after a partial write.
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

void PeerConnection::sendInPieces(const std::vector<uint8_t>& bytes, size_t piece) {
    const int on = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The piece size must be above 0, or offset would not advance. Ten bytes in pieces of 4 go out
    // as 4, 4 and 2.
    for (size_t offset = 0; offset < bytes.size(); offset += piece) {
        const size_t end = std::min(bytes.size(), offset + piece);
        send(std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(end)));
    }
}

std::vector<uint8_t> PeerConnection::receive(size_t count) {
    std::vector<uint8_t> bytes(count);
    size_t received = 0;
    while (received < count) {
        pollfd waiting{m_fd, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(kWaitLimit.count())) <= 0) break;
        const ssize_t n = ::recv(m_fd, bytes.data() + received, count - received, 0);
        if (n <= 0) break;
        received += static_cast<size_t>(n);
    }
    bytes.resize(received);
    return bytes;
}

std::vector<uint8_t> PeerConnection::receiveClientFrame() {
    std::vector<uint8_t> frame = receive(6);
    if (frame.size() < 6) return frame;
    // The length is big-endian and counts from byte 3 on, so 3 of its bytes are already read: 00
    // 0A announces 10 and leaves 7 to receive.
    const size_t announced = (static_cast<size_t>(frame[1]) << 8) | frame[2];
    const std::vector<uint8_t> rest = receive(announced - 3);
    frame.insert(frame.end(), rest.begin(), rest.end());
    return frame;
}

bool PeerConnection::waitForEnd() {
    for (;;) {
        pollfd waiting{m_fd, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(kWaitLimit.count())) <= 0) return false;
        uint8_t byte;
        // Data still arriving is thrown away. An orderly close (0) and an error such as a reset
        // (-1) both count as the end.
        const ssize_t n = ::recv(m_fd, &byte, 1, 0);
        if (n <= 0) return true;
    }
}

void PeerConnection::stopSending() {
    if (m_fd >= 0) ::shutdown(m_fd, SHUT_WR);
}

void PeerConnection::reset() {
    // Lingering with a timeout of 0 makes the close below drop unsent data and send RST instead of
    // FIN.
    const linger abortive{1, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    close();
}

void PeerConnection::close() {
    if (m_fd >= 0) ::close(std::exchange(m_fd, -1));
}
