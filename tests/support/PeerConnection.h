#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The server's side of one accepted connection.
class PeerConnection {
public:
    explicit PeerConnection(int fd);
    PeerConnection(PeerConnection&& other) noexcept;
    PeerConnection& operator=(PeerConnection&& other) noexcept;
    ~PeerConnection();

    bool valid() const { return m_fd >= 0; }
    // One write call for all bytes.
    void send(const std::vector<uint8_t>& bytes);
    // Separate writes of at most piece bytes each, with Nagle off so they leave one by one.
    void sendInPieces(const std::vector<uint8_t>& bytes, size_t piece);
    // Exactly count bytes, or fewer when the client closes or the wait limit passes.
    std::vector<uint8_t> receive(size_t count);
    // One outgoing frame of the client: its 6-byte header and what its length announces.
    std::vector<uint8_t> receiveClientFrame();
    // True when the client ends its side of the connection within the wait limit.
    bool waitForEnd();
    // Ends the sending side; a send blocked on another thread returns at once.
    void stopSending();
    // Ends the connection with a reset instead of an orderly close.
    void reset();
    void close();

private:
    int m_fd = -1;
};
