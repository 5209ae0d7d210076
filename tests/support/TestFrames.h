#pragma once
#include <cstdint>
#include <vector>

// Builders of the bytes a server sends.
namespace TestFrames {

enum class Compression { None, Zlib, Gzip };

// A packet buffer: the 7-byte little-endian header, then the body.
std::vector<uint8_t> packetBuffer(int32_t commandId, uint8_t controllerId, int16_t auxCode,
                                  const std::vector<uint8_t>& body);
std::vector<uint8_t> compress(const std::vector<uint8_t>& bytes, Compression compression);
// Header byte, little-endian length of the payload as given (2 or 4 bytes), the payload.
std::vector<uint8_t> frame(const std::vector<uint8_t>& payload, bool bigSized, bool compressed);
// The complete frame of one packet.
std::vector<uint8_t> serverFrame(int32_t commandId, uint8_t controllerId, int16_t auxCode,
                                 const std::vector<uint8_t>& body, bool bigSized = false,
                                 Compression compression = Compression::None);
std::vector<uint8_t> concat(const std::vector<std::vector<uint8_t>>& parts);

}  // namespace TestFrames
