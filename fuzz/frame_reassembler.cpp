// The byte stream from the server, cut into reads at places the input chooses: the frames
// that come out do not depend on where the reads were cut, and each one parses (or is
// dropped) like a frame given whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "FuzzSupport.h"
#include "Network/FrameReassembler.h"
#include "Network/PacketFactory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

namespace {

// Small, so that the length fields of fuzzed frames are often in range.
constexpr uint32_t kMaxPayload = 4096;

struct Outcome {
    std::vector<std::vector<uint8_t>> frames;
    bool badLength = false;
    int64_t length = 0;
};

FrameReassembler::Result drain(FrameReassembler& reassembler, Outcome& outcome) {
    std::vector<uint8_t> frame;
    for (;;) {
        const auto result = reassembler.next(frame);
        if (result == FrameReassembler::Result::Frame) {
            outcome.frames.push_back(frame);
            continue;
        }
        if (result == FrameReassembler::Result::BadLength) {
            outcome.badLength = true;
            outcome.length = reassembler.badLength();
        }
        return result;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<size_t> cuts;
    const size_t cutCount = input.ConsumeIntegralInRange<size_t>(0, 16);
    for (size_t i = 0; i < cutCount; ++i) cuts.push_back(input.ConsumeIntegralInRange<size_t>(1, 64));
    const std::vector<uint8_t> stream = input.ConsumeRemainingBytes<uint8_t>();

    Outcome whole;
    FrameReassembler oneRead(kMaxPayload);
    oneRead.append(stream.data(), stream.size());
    drain(oneRead, whole);

    Outcome pieces;
    FrameReassembler manyReads(kMaxPayload);
    size_t offset = 0;
    size_t cut = 0;
    while (offset < stream.size() && !pieces.badLength) {
        const size_t count = std::min(stream.size() - offset, cuts.empty() ? size_t{1} : cuts[cut++ % cuts.size()]);
        manyReads.append(stream.data() + offset, count);
        offset += count;
        drain(manyReads, pieces);
    }

    FUZZ_CHECK(whole.frames == pieces.frames);
    FUZZ_CHECK(whole.badLength == pieces.badLength);
    FUZZ_CHECK(whole.length == pieces.length);
    size_t consumed = 0;
    for (const auto& frame : whole.frames) {
        consumed += frame.size();
        const bool bigSized = frame[0] & PacketFactory::kBigSizeBit;
        FUZZ_CHECK(frame.size() >= (bigSized ? 5u : 3u));
        const auto packet = PacketFactory::analyzeData(frame.data(), static_cast<unsigned int>(frame.size()));
        if (packet && !(frame[0] & PacketFactory::kCompressedBit))
            FUZZ_CHECK(packet->size() == frame.size() - (bigSized ? 5 : 3));
    }
    if (!whole.badLength) FUZZ_CHECK(oneRead.buffered() == stream.size() - consumed);
    oneRead.clear();
    FUZZ_CHECK(oneRead.buffered() == 0);
    return 0;
}
