/*
 * Turns a packet into the bytes sent to the server and a received frame back into a packet, on top
 * of small bit and byte helpers. packPacket writes its fields through the big-endian put helpers,
 * while analyzeData decodes the length itself, bounds it, fills up or inflates the payload and
 * then has the packet read its own header. No state is kept between calls, so they need no
 * particular order.
 */
#include "Network/PacketFactory.h"

#include <algorithm>
#include <cstring>

#include "Network/Inflater.h"
#include "Utils/Log.h"

namespace {
// The length field also counts the controller byte and the 2-byte command, so the longest payload
// is 65535 - 3 = 65532 bytes.
constexpr uint32_t kMaxOutgoingLength = 0xFFFF;
}  // namespace

uint8_t PacketFactory::genHeader(bool bigSized, bool compressed) {
    // With both flags set the result is 0x90 | 0x20 | 0x08 = 0xB8.
    uint8_t header = kFrameMarkBits;
    if (compressed) header |= kCompressedBit;
    if (bigSized) header |= kBigSizeBit;
    return header;
}

void PacketFactory::setBit(uint8_t& b, int n, bool on) {
    // A bit number outside 0 to 7 leaves the byte unchanged; getBit answers 0 for one.
    if (n < 0 || n >= 8) return;
    const uint8_t mask = static_cast<uint8_t>(1u << n);
    b = on ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
}

int PacketFactory::getBit(uint8_t& b, int n) {
    if (n < 0 || n >= 8) return 0;
    return (b >> n) & 1;
}

int PacketFactory::putIntAt(uint8_t* buf, int& pos, int v) {
    // Shifting an unsigned copy handles negative values too: -2 becomes FF FF FF FE. No bound is
    // checked, so the caller must provide four bytes from pos on.
    const auto value = static_cast<uint32_t>(v);
    buf[pos] = static_cast<uint8_t>(value >> 24);
    buf[pos + 1] = static_cast<uint8_t>(value >> 16);
    buf[pos + 2] = static_cast<uint8_t>(value >> 8);
    buf[pos + 3] = static_cast<uint8_t>(value);
    pos += 4;
    return pos;
}

int PacketFactory::putShortAt(uint8_t* buf, int& pos, short v) {
    const auto value = static_cast<uint16_t>(v);
    buf[pos] = static_cast<uint8_t>(value >> 8);
    buf[pos + 1] = static_cast<uint8_t>(value);
    pos += 2;
    return pos;
}

int PacketFactory::getIntAt(const uint8_t* buf, int i) {
    // Widening to unsigned comes first, since a byte of 0x80 or more promoted to int would be
    // shifted into the sign bit.
    const uint32_t value = (static_cast<uint32_t>(buf[i]) << 24) | (static_cast<uint32_t>(buf[i + 1]) << 16) |
                           (static_cast<uint32_t>(buf[i + 2]) << 8) | static_cast<uint32_t>(buf[i + 3]);
    return static_cast<int>(value);
}

short PacketFactory::getShortAt(const uint8_t* buf, int i) {
    return static_cast<short>((static_cast<uint16_t>(buf[i]) << 8) | buf[i + 1]);
}

int PacketFactory::getValidSize(const uint8_t* buf, int len) {
    // The length counts only what follows its own field, so the bytes up to there are added: 1 + 4
    // for a big frame, 1 + 2 otherwise.
    if (buf[0] & kBigSizeBit) {
        if (len <= 4) return -1;
        return static_cast<int>(static_cast<uint32_t>(getIntAt(buf, 1)) + 5u);
    }
    if (len <= 2) return -1;
    return getShortAt(buf, 1) + 3;
}

std::unique_ptr<uint8_t[]> PacketFactory::packPacket(BasePacket& p, unsigned int& outSize) {
    const uint32_t payloadSize = p.getWritePos();
    // A longer buffer would wrap the length field and desynchronise the stream.
    if (static_cast<uint64_t>(payloadSize) + 3 > kMaxOutgoingLength || payloadSize > p.size()) {
        outSize = 0;
        return nullptr;
    }
    outSize = payloadSize + kOutgoingHeaderSize;
    auto frame = std::make_unique<uint8_t[]>(outSize);
    int pos = 0;
    frame[pos++] = kFrameMarkBits;
    // A 10-byte payload stores 13 here in a 16-byte frame, and getValidSize turns 13 back into 16.
    putShortAt(frame.get(), pos, static_cast<short>(payloadSize + 3));
    frame[pos++] = p.controllerId;
    putShortAt(frame.get(), pos, static_cast<short>(p.commandId));
    if (payloadSize > 0) std::memcpy(frame.get() + pos, p.data(), payloadSize);
    return frame;
}

std::optional<BasePacket> PacketFactory::analyzeData(const uint8_t* data, unsigned int len) {
    // Null data counts as an empty frame, so nothing below reads through the pointer.
    if (!data) len = 0;
    const uint8_t header = len > 0 ? data[0] : 0;
    const bool bigSized = header & kBigSizeBit;
    const unsigned int lengthSize = bigSized ? 4 : 2;
    const unsigned int payloadStart = 1 + lengthSize;
    // Little-endian, and 0 when the length field itself is cut off, as a buffer read gives.
    uint32_t length = 0;
    if (len >= payloadStart)
        for (unsigned int i = 0; i < lengthSize; ++i) length |= static_cast<uint32_t>(data[1 + i]) << (8 * i);
    // Only the 4-byte length is signed: FF FF FF FF reads as -1 and is dropped, while a 2-byte FF
    // FF is 65535.
    const int64_t payloadSize = bigSized ? static_cast<int64_t>(static_cast<int32_t>(length)) : length;
    if (payloadSize < 0 || payloadSize > kMaxPayloadSize) {
        QLOG("drop frame: payload length %lld", static_cast<long long>(payloadSize));
        return std::nullopt;
    }
    const unsigned int available = len > payloadStart ? len - payloadStart : 0;
    std::vector<uint8_t> padded;
    const uint8_t* payload = available > 0 ? data + payloadStart : nullptr;
    if (available < payloadSize) {
        // A frame shorter than its length field gets zero bytes for the missing rest.
        padded.assign(static_cast<size_t>(payloadSize), 0);
        std::copy_n(payload, available, padded.begin());
        payload = padded.data();
    }
    std::vector<uint8_t> bytes;
    if (header & kCompressedBit) {
        if (!inflatePayload(payload, static_cast<size_t>(payloadSize), bytes)) {
            QLOG("drop frame: compressed payload of %lld bytes cannot be inflated",
                 static_cast<long long>(payloadSize));
            return std::nullopt;
        }
    } else if (padded.empty()) {
        bytes.assign(payload, payload + payloadSize);
    } else {
        // The padded copy is filled only for a frame that came up short, so its being non-empty
        // marks that case.
        bytes.swap(padded);
    }
    BasePacket packet(std::move(bytes));
    packet.unpackHeader();
    return packet;
}

bool PacketFactory::inflatePayload(const uint8_t* compressed, size_t size, std::vector<uint8_t>& out) {
    // Output of exactly the cap passes; a stream that is longer, damaged or without its end does
    // not.
    return Inflater(kMaxPayloadSize).inflate(compressed, size, out) == Inflater::Result::Done;
}
