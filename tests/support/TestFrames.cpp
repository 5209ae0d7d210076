/*
 * Builds server frames from the inside out: packetBuffer() lays out header and body, compress()
 * may deflate them, and frame() puts the flags and length in front. serverFrame() runs the three
 * in that order, so the length counts the compressed bytes. Numbers are split by shifting, which
 * makes the byte order independent of the machine.
 */
#include "TestFrames.h"

#include <zlib.h>

#include <stdexcept>

namespace TestFrames {

std::vector<uint8_t> packetBuffer(int32_t commandId, uint8_t controllerId, int16_t auxCode,
                                  const std::vector<uint8_t>& body) {
    std::vector<uint8_t> bytes;
    // The unsigned cast keeps the bit pattern: 0x01020304 becomes 04 03 02 01, and -1 becomes FF
    // four times.
    const auto command = static_cast<uint32_t>(commandId);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(command >> (8 * i)));
    bytes.push_back(controllerId);
    const auto aux = static_cast<uint16_t>(auxCode);
    bytes.push_back(static_cast<uint8_t>(aux));
    bytes.push_back(static_cast<uint8_t>(aux >> 8));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::vector<uint8_t> compress(const std::vector<uint8_t>& bytes, Compression compression) {
    if (compression == Compression::None) return bytes;
    z_stream stream{};
    // 15 is zlib's largest window; adding 16 asks for a gzip wrapper instead of a zlib one.
    const int windowBits = compression == Compression::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // The single deflate call has to finish in one go, so the buffer gets zlib's upper bound and
    // 32 spare bytes, and is cut to the real size afterwards.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

std::vector<uint8_t> frame(const std::vector<uint8_t>& payload, bool bigSized, bool compressed) {
    // The flags only describe the payload, and nothing is compressed here. With both set the byte
    // is 0xB8.
    uint8_t header = 0x90;
    if (compressed) header |= 0x20;
    if (bigSized) header |= 0x08;
    std::vector<uint8_t> bytes{header};
    const auto length = static_cast<uint32_t>(payload.size());
    // A payload of 300 bytes (0x012C) gives 2C 01, or 2C 01 00 00 when bigSized. The short form
    // holds lengths up to 65535; higher bits are dropped.
    for (int i = 0; i < (bigSized ? 4 : 2); ++i) bytes.push_back(static_cast<uint8_t>(length >> (8 * i)));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

std::vector<uint8_t> serverFrame(int32_t commandId, uint8_t controllerId, int16_t auxCode,
                                 const std::vector<uint8_t>& body, bool bigSized, Compression compression) {
    const auto payload = compress(packetBuffer(commandId, controllerId, auxCode, body), compression);
    return frame(payload, bigSized, compression != Compression::None);
}

std::vector<uint8_t> concat(const std::vector<std::vector<uint8_t>>& parts) {
    std::vector<uint8_t> bytes;
    for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

}  // namespace TestFrames
