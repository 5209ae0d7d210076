// One incoming frame as the server might send it, good or bad: parsing gives a packet with
// its header read, or nothing; it never reads outside the frame. The packet then goes out
// again through the outgoing framing.
#include <algorithm>
#include <cstring>

#include "FuzzSupport.h"
#include "Network/PacketFactory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

namespace {

void checkOutgoingFrame(BasePacket& packet) {
    unsigned int outSize = 1;
    const auto frame = PacketFactory::packPacket(packet, outSize);
    const uint32_t n = packet.getWritePos();
    if (n + 3 > 0xFFFF || n > packet.size()) {
        FUZZ_CHECK(!frame && outSize == 0);
        return;
    }
    FUZZ_CHECK(frame && outSize == n + PacketFactory::kOutgoingHeaderSize);
    FUZZ_CHECK(frame[0] == PacketFactory::kFrameMarkBits);
    FUZZ_CHECK(PacketFactory::getValidSize(frame.get(), static_cast<int>(outSize)) ==
               static_cast<int>(static_cast<short>(n + 3)) + 3);
    FUZZ_CHECK(frame[3] == packet.controllerId);
    FUZZ_CHECK(PacketFactory::getShortAt(frame.get(), 4) == static_cast<short>(packet.commandId));
    FUZZ_CHECK(n == 0 || std::memcmp(frame.get() + 6, packet.data(), n) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0) {
        const int valid = PacketFactory::getValidSize(data, static_cast<int>(size));
        FUZZ_CHECK(valid == -1 || size > 2);
    }
    auto packet = PacketFactory::analyzeData(data, static_cast<unsigned int>(size));
    if (!packet) return 0;
    FUZZ_CHECK(packet->getReadPos() == BasePacket::kHeaderSize);
    FUZZ_CHECK(packet->getWritePos() == packet->size());
    const bool compressed = size > 0 && (data[0] & PacketFactory::kCompressedBit);
    const bool bigSized = size > 0 && (data[0] & PacketFactory::kBigSizeBit);
    const size_t payloadStart = bigSized ? 5 : 3;
    if (!compressed) {
        // The payload is the frame's bytes after the length, padded with zeros.
        const size_t given = size > payloadStart ? std::min<size_t>(size - payloadStart, packet->size()) : 0;
        FUZZ_CHECK(given == 0 || std::memcmp(packet->data(), data + payloadStart, given) == 0);
        FUZZ_CHECK(
            std::all_of(packet->data() + given, packet->data() + packet->size(), [](uint8_t b) { return b == 0; }));
    }
    FUZZ_CHECK(packet->commandId == static_cast<int32_t>(packet->getInt(0)));
    FUZZ_CHECK(packet->controllerId == packet->get(4));
    FUZZ_CHECK(packet->auxCode == static_cast<int16_t>(packet->getShort(5)));
    FUZZ_CHECK(packet->unpackData());
    checkOutgoingFrame(*packet);
    return 0;
}
