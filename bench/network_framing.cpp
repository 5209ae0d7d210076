#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Network/FrameReassembler.h"
#include "Network/IceNetwork.h"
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

// A network worker's share of one received packet: parsing and inflating it.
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

// A server on 127.0.0.1 that sends one frame over and over to the first client, as fast as
// the client takes it, until the client goes away; with no frame it stays quiet.
class FloodingServer {
public:
    explicit FloodingServer(Bytes frame) : m_frame(std::move(frame)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(m_listener, 1);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { flood(); });
    }
    ~FloodingServer() {
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_client >= 0) ::shutdown(m_client, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
        if (m_client >= 0) ::close(m_client);
    }
    std::string port() const { return std::to_string(m_port); }

private:
    void flood() {
        m_client = ::accept(m_listener, nullptr, nullptr);
        if (m_client < 0) return;
        uint8_t byte;
        // Nothing to send: a quiet server, whose connection stays until the client goes away.
        if (m_frame.empty()) ::recv(m_client, &byte, 1, 0);
        while (!m_frame.empty()) {
            for (size_t sent = 0; sent < m_frame.size();) {
                const ssize_t n = ::send(m_client, m_frame.data() + sent, m_frame.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) return;
                sent += static_cast<size_t>(n);
            }
        }
    }

    Bytes m_frame;
    int m_listener = -1;
    std::atomic<int> m_client{-1};
    uint16_t m_port = 0;
    std::thread m_thread;
};

class CountingListener : public PacketListener {
public:
    void onCloseConnect(bool) override {}
    void onDisconnect() override {}
    void onMsgHandler(BasePacket&) override { ++packets; }
    void pingpong() override {}
    int packets = 0;
};

Bytes bomb() {
    const Bytes zeros(64u << 20, 0);
    uLongf size = compressBound(static_cast<uLong>(zeros.size()));
    Bytes deflated(size);
    compress2(deflated.data(), &size, zeros.data(), static_cast<uLong>(zeros.size()), Z_BEST_COMPRESSION);
    deflated.resize(size);
    Bytes frame{PacketFactory::genHeader(true, true)};
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<uint8_t>(size >> (8 * i)));
    frame.insert(frame.end(), deflated.begin(), deflated.end());
    return frame;
}

// The main thread's share of network work per frame while a peer floods the client: 0 sends
// payloads that inflate past the cap, 1 frames of the largest size accepted, 2 nothing (the
// machine's own noise, for comparison). worst_ms is the
// slowest single update (at 60 frames a second it must stay well under 16.7 ms), over_1ms how
// many updates took longer than a millisecond.
void BM_UpdateUnderFlood(benchmark::State& state) {
    const int64_t kind = state.range(0);
    FloodingServer server(kind == 0   ? bomb()
                          : kind == 1 ? incomingFrame(PacketFactory::kMaxPayloadSize - BasePacket::kHeaderSize, false)
                                      : Bytes{});
    auto listener = std::make_shared<CountingListener>();
    IceNetwork network;
    network.setPacketListener(listener);
    network.connect("127.0.0.1", server.port());
    double worst = 0;
    int overOneMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        network.update(1.0f / 60.0f);
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, took);
        overOneMs += took > 1.0;
    }
    network.stop();
    state.counters["worst_ms"] = worst;
    state.counters["over_1ms"] = overOneMs;
    state.counters["packets"] = listener->packets;
}
BENCHMARK(BM_UpdateUnderFlood)->DenseRange(0, 2)->MinTime(3.0)->UseRealTime();

}  // namespace
