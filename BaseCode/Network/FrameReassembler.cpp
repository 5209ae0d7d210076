#include "Network/FrameReassembler.h"

#include "Network/PacketFactory.h"

namespace {
constexpr size_t kKeptCapacity = 64u * 1024u;
}  // namespace

FrameReassembler::FrameReassembler(uint32_t maxPayloadSize) : m_maxPayloadSize(maxPayloadSize) {}

void FrameReassembler::append(const uint8_t* bytes, size_t count) {
    compact();
    m_pending.insert(m_pending.end(), bytes, bytes + count);
}

FrameReassembler::Result FrameReassembler::next(std::vector<uint8_t>& frame) {
    const uint8_t* start = m_pending.data() + m_consumed;
    const size_t available = buffered();
    if (available < 1) return Result::NeedMore;
    const bool bigSized = start[0] & PacketFactory::kBigSizeBit;
    const size_t lengthSize = bigSized ? 4 : 2;
    if (available < 1 + lengthSize) return Result::NeedMore;
    // The server writes the length little-endian: 2 bytes unsigned, 4 bytes signed.
    uint32_t length = 0;
    for (size_t i = 0; i < lengthSize; ++i) length |= static_cast<uint32_t>(start[1 + i]) << (8 * i);
    const int64_t payloadSize = bigSized ? static_cast<int64_t>(static_cast<int32_t>(length)) : length;
    if (payloadSize < 0 || payloadSize > m_maxPayloadSize) {
        m_badLength = payloadSize;
        return Result::BadLength;
    }
    const size_t frameSize = 1 + lengthSize + static_cast<size_t>(payloadSize);
    if (available < frameSize) {
        // Room for exactly this frame, not the double a growing vector would take.
        m_pending.reserve(m_consumed + frameSize);
        return Result::NeedMore;
    }
    frame.assign(start, start + frameSize);
    m_consumed += frameSize;
    return Result::Frame;
}

void FrameReassembler::clear() {
    m_pending = {};
    m_consumed = 0;
    m_badLength = 0;
}

void FrameReassembler::compact() {
    if (m_consumed == 0) return;
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(m_consumed));
    m_consumed = 0;
    // A large frame's room is given back once it is gone, rather than kept for the connection.
    if (m_pending.capacity() > kKeptCapacity && m_pending.size() < m_pending.capacity() / 4) m_pending.shrink_to_fit();
}
