#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

#include "Network/FrameReassembler.h"
#include "Network/PacketFactory.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes incomingFrame(size_t bodySize, bool compressed) {
    BasePacket packet;
    packet.commandId = 42;
    packet.packHeader();
    for (size_t i = 0; i < bodySize; ++i) packet.put(static_cast<uint8_t>(i % 13));
    Bytes payload(packet.data(), packet.data() + packet.size());
    if (compressed) {
        uLongf size = compressBound(static_cast<uLong>(payload.size()));
        Bytes deflated(size);
        compress(deflated.data(), &size, payload.data(), static_cast<uLong>(payload.size()));
        deflated.resize(size);
        payload.swap(deflated);
    }
    Bytes frame{PacketFactory::genHeader(true, compressed)};
    const auto length = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<uint8_t>(length >> (8 * i)));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// The main thread's share of one received packet.
void BM_AnalyzeData(benchmark::State& state) {
    const Bytes frame = incomingFrame(static_cast<size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        auto packet = PacketFactory::analyzeData(frame.data(), static_cast<unsigned>(frame.size()));
        benchmark::DoNotOptimize(packet);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AnalyzeData)->ArgsProduct({{16, 1024, 32768}, {0, 1}});

// The worker's share: cutting a stream of small frames arriving in full receive buffers.
void BM_ReassembleStream(benchmark::State& state) {
    Bytes stream;
    const Bytes frame = incomingFrame(static_cast<size_t>(state.range(0)), false);
    while (stream.size() < 1 << 20) stream.insert(stream.end(), frame.begin(), frame.end());
    FrameReassembler reassembler(PacketFactory::kMaxPayloadSize);
    Bytes cut;
    for (auto _ : state) {
        for (size_t offset = 0; offset < stream.size(); offset += 4096) {
            reassembler.append(stream.data() + offset, std::min<size_t>(4096, stream.size() - offset));
            while (reassembler.next(cut) == FrameReassembler::Result::Frame) benchmark::DoNotOptimize(cut.data());
        }
        reassembler.clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ReassembleStream)->Arg(16)->Arg(1024);

void BM_PackPacket(benchmark::State& state) {
    BasePacket packet;
    packet.commandId = 7;
    packet.packHeader();
    for (int i = 0; i < state.range(0); ++i) packet.put(static_cast<uint8_t>(i));
    for (auto _ : state) {
        unsigned int size = 0;
        auto frame = PacketFactory::packPacket(packet, size);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_PackPacket)->Arg(16)->Arg(4096);

}  // namespace
