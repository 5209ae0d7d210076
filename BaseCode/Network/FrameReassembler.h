#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Cuts the byte stream received from the server into whole incoming frames: a header byte,
// a little-endian payload length of 2 bytes (4 when the header has bit 0x08), the payload.
// TCP may split a frame across reads or carry several in one, so bytes wait here until their
// frame is complete.
class FrameReassembler {
public:
    enum class Result { Frame, NeedMore, BadLength };

    explicit FrameReassembler(uint32_t maxPayloadSize);

    void append(const uint8_t* bytes, size_t count);
    // Moves the next complete frame into frame. BadLength (a negative or oversized length)
    // leaves the stream unusable; the caller drops the connection.
    Result next(std::vector<uint8_t>& frame);
    // The length of the frame that made next() answer BadLength.
    int64_t badLength() const { return m_badLength; }
    void clear();
    size_t buffered() const { return m_pending.size() - m_consumed; }

private:
    void compact();

    uint32_t m_maxPayloadSize;
    std::vector<uint8_t> m_pending;
    size_t m_consumed = 0;
    int64_t m_badLength = 0;
};
