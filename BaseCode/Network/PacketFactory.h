#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Network/BasePacket.h"

// Frames packets for the server and parses the server's frames. The two directions differ:
// outgoing frames carry a big-endian 2-byte length, the controller and the command; incoming
// frames carry a little-endian 2- or 4-byte length and an optionally compressed packet buffer.
class PacketFactory {
public:
    static constexpr uint8_t kFrameMarkBits = 0x90;
    static constexpr uint8_t kCompressedBit = 0x20;
    static constexpr uint8_t kBigSizeBit = 0x08;
    static constexpr uint32_t kOutgoingHeaderSize = 6;
    // Largest payload accepted from the server, before and after inflating.
    static constexpr uint32_t kMaxPayloadSize = 16u * 1024u * 1024u;

    static uint8_t genHeader(bool bigSized, bool compressed);
    static void setBit(uint8_t& b, int n, bool on);
    static int getBit(uint8_t& b, int n);

    // Big-endian writes at pos; pos advances and is returned.
    static int putIntAt(uint8_t* buf, int& pos, int v);
    static int putShortAt(uint8_t* buf, int& pos, short v);
    static int getIntAt(const uint8_t* buf, int i);
    static short getShortAt(const uint8_t* buf, int i);
    // Total frame length announced by a big-endian frame header, or -1 when len is too short.
    static int getValidSize(const uint8_t* buf, int len);

    // The outgoing frame of p's buffer (its first write-position bytes). Null, with outSize 0,
    // when the buffer is too long for the 2-byte length field.
    static std::unique_ptr<uint8_t[]> packPacket(BasePacket& p, unsigned int& outSize);
    // The packet of one incoming frame, header fields read and the read position at the body;
    // nothing when the length is negative or too large or the payload cannot be inflated.
    static std::optional<BasePacket> analyzeData(const uint8_t* data, unsigned int len);

private:
    static bool inflatePayload(const uint8_t* compressed, size_t size, std::vector<uint8_t>& out);
};
