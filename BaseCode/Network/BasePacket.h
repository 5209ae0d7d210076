#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Network/ByteBuffer.h"

// A packet: a byte buffer plus the three header fields. Derived packets write their body in
// packData and read it in unpackData; the 7-byte header comes first in the buffer.
class BasePacket : public bb::ByteBuffer {
public:
    static constexpr uint32_t kHeaderSize = 7;

    BasePacket() = default;
    BasePacket(const uint8_t* data, uint32_t size) : bb::ByteBuffer(data, size) {}
    explicit BasePacket(std::vector<uint8_t>&& bytes) : bb::ByteBuffer(std::move(bytes)) {}
    BasePacket(const BasePacket&) = default;
    BasePacket(BasePacket&&) noexcept = default;
    BasePacket& operator=(const BasePacket&) = default;
    BasePacket& operator=(BasePacket&&) noexcept = default;
    virtual ~BasePacket() = default;

    virtual bool packData() { return true; }
    virtual bool unpackData() { return true; }

    // commandId (4 bytes), controllerId (1), auxCode (2), little-endian, at the write position.
    void packHeader();
    // Reads the three fields back from the read position.
    void unpackHeader();

    int32_t commandId = 0;
    uint8_t controllerId = 1;
    // Travels in the header; the client gives it no meaning.
    int16_t auxCode = 0;
};
