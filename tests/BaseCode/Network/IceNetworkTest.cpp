/*
 * Runs a real IceNetwork client against a peer on the loopback address and checks what reaches the
 * log, the listener and the other end of the connection. The client works on its own threads, so
 * tests wait for a visible effect with eventually or logged before they assert. Packets wait in
 * the client's queue until the test calls update, which hands over at most one, while close,
 * disconnect and pingpong events arrive without it. The fixture makes a fresh client for each
 * test, and useNetwork swaps in one with other time limits or signals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "Engine/Network/GameMsgHandler.h"
#include "Eventually.h"
#include "LogCapture.h"
#include "LoopbackPeer.h"
#include "Network/IceNetwork.h"
#include "Network/PacketFactory.h"
#include "RecordingListener.h"
#include "TestFrames.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// Fixture and packets, Connecting, Reading and back-pressure, Floods, Frames split across reads,
// Closing and silence, Sending and stopping, Signals and threads

// ---- [SECTION] Fixture and packets ----
namespace {

// Floods move tens of megabytes; under the sanitizers on a loaded machine that takes a while. The
// bound only keeps a broken run from hanging.
constexpr std::chrono::seconds kFloodWaitLimit{180};

using Bytes = std::vector<uint8_t>;
using TestFrames::Compression;

// The error number follows this text directly, so a test can append the code it expects.
const char* const kConnectError = "<Server::connect> error code: ";
const char* const kConnected = "<Server::connect> connected!";
constexpr float kFrameTime = 1.0f / 60.0f;

// A packet with a body, written the way derived packets do it: in packData.
class TextPacket : public BasePacket {
public:
    // The controller stays as BasePacket sets it; the send test expects to find 1 there.
    TextPacket(int32_t command, std::string text) : m_text(std::move(text)) { commandId = command; }
    bool packData() override {
        putBytes(reinterpret_cast<const uint8_t*>(m_text.data()), static_cast<uint32_t>(m_text.size()));
        return true;
    }

private:
    std::string m_text;
};

// Builds the bytes the client is expected to send: a marker, a two-byte length, the controller,
// the low two bytes of the command, then the packet. The length has its high byte first and counts
// the packet plus the three bytes between them: a packet of 300 bytes gives 303, written as 0x01
// 0x2F.
Bytes clientFrame(int32_t command, uint8_t controller, const std::string& text) {
    Bytes frame{0x90, 0, 0, controller, static_cast<uint8_t>(command >> 8), static_cast<uint8_t>(command)};
    const Bytes packet = TestFrames::packetBuffer(command, controller, 0, Bytes(text.begin(), text.end()));
    frame[1] = static_cast<uint8_t>((packet.size() + 3) >> 8);
    frame[2] = static_cast<uint8_t>(packet.size() + 3);
    frame.insert(frame.end(), packet.begin(), packet.end());
    return frame;
}

class IceNetworkTest : public testing::Test {
protected:
    void SetUp() override { useNetwork(std::make_unique<IceNetwork>()); }

    // Destroys the client made by SetUp. Without a listener the new client has nobody to report
    // to, which one of the silence tests needs.
    void useNetwork(std::unique_ptr<IceNetwork> replacement, bool withListener = true) {
        network = std::move(replacement);
        if (withListener) network->setPacketListener(listener);
    }

    // Lines whose message contains text.
    int logCount(const std::string& text) const {
        int count = 0;
        // The search starts at the "(): " mark, so text in the prefix before it does not count,
        // and a line counts once however often it holds the text.
        for (const auto& line : log.lines())
            if (line.find("(): ") != std::string::npos && line.find(text, line.find("(): ")) != std::string::npos)
                ++count;
        return count;
    }

    // Waits for at least this many lines; a test that needs an exact number checks logCount
    // afterwards.
    bool logged(const std::string& text, int times = 1) {
        return eventually([&] { return logCount(text) >= times; });
    }

    // The peer can accept before the client has noticed that it is connected, so the client's own
    // log line is awaited as well. EXPECT is used because the fatal ASSERT macros cannot be used
    // in a function that returns a value.
    PeerConnection connectToPeer() {
        network->connect("127.0.0.1", peer.port());
        PeerConnection connection = peer.accept();
        EXPECT_TRUE(connection.valid());
        EXPECT_TRUE(logged(kConnected));
        return connection;
    }

    // Runs frames until the listener holds count packets.
    bool deliver(size_t count) {
        // One update hands over at most one packet, so waiting for several takes repeated frames.
        return eventually([&] {
            network->update(kFrameTime);
            return listener->packets().size() >= count;
        });
    }

    // Members are destroyed in reverse order: the client goes first, while the log, the peer and
    // the listener its threads may use still exist.
    LogCapture log;
    LoopbackPeer peer;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::unique_ptr<IceNetwork> network;
};

// ---- [SECTION] Connecting ----
TEST_F(IceNetworkTest, NoServerIsLoggedOnceAndReconnectTriesAgain) {
    // Has a port but does not listen yet, so connecting to it is refused until listen is called.
    LoopbackPeer refusing(false);
    network->connect("127.0.0.1", refusing.port());
    ASSERT_TRUE(logged(kConnectError));
    EXPECT_TRUE(network->isRunning());
    network->update(kFrameTime);
    // With a client already running, this call makes no attempt of its own. It and the reconnect
    // together add one error, which the exact count of 2 below confirms.
    network->connect("127.0.0.1", refusing.port());
    network->reconnect();
    ASSERT_TRUE(logged(kConnectError, 2));

    refusing.listen();
    network->reconnect();
    PeerConnection connection = refusing.accept();
    EXPECT_TRUE(connection.valid());
    ASSERT_TRUE(logged(kConnected));
    EXPECT_EQ(logCount(kConnectError), 2);
    // Failed attempts and the later success are logged but not reported to the listener.
    EXPECT_TRUE(listener->events().empty());
}

TEST_F(IceNetworkTest, UnansweredConnectIsGivenUpAfterItsTimeOut) {
    // The silence limit is left long and the connect limit set to 200 ms, so only the latter can
    // end this attempt.
    useNetwork(std::make_unique<IceNetwork>(boost::posix_time::seconds(15), std::vector<int>{},
                                            boost::posix_time::milliseconds(200)));
    LoopbackPeer silent(false);
    silent.listenUnanswering();
    network->connect("127.0.0.1", silent.port());
    // The code has to be the time-out itself, not a refusal.
    ASSERT_TRUE(logged(kConnectError + std::to_string(ETIMEDOUT)));
    EXPECT_EQ(logCount(kConnectError), 1);
    EXPECT_TRUE(network->isRunning());
    EXPECT_TRUE(listener->events().empty());

    // A second connect only stores the address; reconnect tries it.
    network->connect("127.0.0.1", peer.port());
    network->reconnect();
    PeerConnection connection = peer.accept();
    EXPECT_TRUE(connection.valid());
    EXPECT_TRUE(logged(kConnected));
    EXPECT_EQ(logCount(kConnectError), 1);
}

TEST_F(IceNetworkTest, ConnectAnsweredInTimeIsNotGivenUpLater) {
    useNetwork(std::make_unique<IceNetwork>(boost::posix_time::seconds(15), std::vector<int>{},
                                            boost::posix_time::milliseconds(100)));
    PeerConnection connection = connectToPeer();
    // Three times the connect limit of 100 ms. A timer still running after the connection was made
    // would end it here, and the packet below would not arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    connection.send(TestFrames::serverFrame(4, 1, 0, {}));
    ASSERT_TRUE(deliver(1));
    EXPECT_EQ(logCount(kConnectError), 0);
    EXPECT_TRUE(listener->events() == std::vector<std::string>{"message"});
}

TEST_F(IceNetworkTest, BadPortTextIsRaisedAndALaterConnectWorks) {
    // The port must be a number, not a service name. The exception comes before the client starts,
    // so isRunning stays false and the next connect is treated as the first.
    EXPECT_THROW(network->connect("127.0.0.1", "http"), boost::system::system_error);
    EXPECT_FALSE(network->isRunning());
    PeerConnection connection = connectToPeer();
    EXPECT_TRUE(network->isRunning());
}

// ---- [SECTION] Reading and back-pressure ----
TEST_F(IceNetworkTest, SeveralFramesInOneReadArriveOnePerUpdate) {
    PeerConnection connection = connectToPeer();
    connection.send(TestFrames::concat({TestFrames::serverFrame(1, 1, 0, {}), TestFrames::serverFrame(2, 1, 0, {}),
                                        TestFrames::serverFrame(3, 1, 0, {})}));
    // All three must be queued before the first update; otherwise a single packet per update could
    // merely mean that the others had not arrived.
    ASSERT_TRUE(eventually([&] { return network->receivedCount() == 3; }));
    for (size_t frame = 1; frame <= 3; ++frame) {
        network->update(kFrameTime);
        ASSERT_EQ(listener->packets().size(), frame);
        EXPECT_EQ(listener->packets().back().commandId, static_cast<int32_t>(frame));
    }
    // An update on an empty queue hands over nothing and does not repeat the last packet.
    network->update(kFrameTime);
    EXPECT_EQ(listener->packets().size(), 3u);
}

TEST_F(IceNetworkTest, PeerSendingFasterThanTheFramesTakeThemIsSlowedDownNotDropped) {
    constexpr int kFrames = 3000;
    // The most frames one read can complete, counting one begun in an earlier read. Reading pauses
    // between reads, not within one: with one frame less than the limit queued, another read may
    // still add oneRead frames, ending just below the bound tested here.
    const size_t oneRead = IceNetwork::kReceiveBufferSize / TestFrames::serverFrame(0, 1, 0, {}).size() + 1;
    std::vector<Bytes> frames;
    for (int i = 0; i < kFrames; ++i) frames.push_back(TestFrames::serverFrame(i, 1, 0, {}));
    PeerConnection connection = connectToPeer();
    connection.send(TestFrames::concat(frames));
    ASSERT_TRUE(eventually([&] { return network->receivedCount() >= IceNetwork::kMaxQueuedFrames; }));
    // The rest waits in the sockets' buffers until the main thread has taken frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LT(network->receivedCount(), IceNetwork::kMaxQueuedFrames + oneRead);

    const auto deadline = std::chrono::steady_clock::now() + kFloodWaitLimit;
    while (listener->count("message") < kFrames && std::chrono::steady_clock::now() < deadline) {
        network->update(kFrameTime);
        // Sleeps only when the queue is empty, so waiting frames are taken at full speed.
        if (network->receivedCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto packets = listener->packets();
    ASSERT_EQ(packets.size(), static_cast<size_t>(kFrames));
    // Commands were numbered in sending order, so this finds a lost, doubled or swapped frame.
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(packets[i].commandId, i);
    EXPECT_EQ(listener->count("close"), 0);
}

// ---- [SECTION] Floods ----
// Sends its frames from a thread of its own, as a server that does not wait for the game.
class Flood {
public:
    // The thread owns the frames but borrows the connection, which must outlive this object.
    Flood(PeerConnection& connection, std::vector<Bytes> frames)
        : m_connection(connection), m_thread([&connection, frames = std::move(frames)] {
              for (const auto& frame : frames) connection.send(frame);
          }) {}
    ~Flood() {
        // Sending is ended before the join, since the thread may be blocked on a client that has
        // stopped reading and the join would then wait for it.
        m_connection.stopSending();
        m_thread.join();
    }

private:
    PeerConnection& m_connection;
    std::thread m_thread;
};

// Zeros compress to very little, yet this payload inflates to one byte more than the limit.
Bytes bomb() {
    return TestFrames::frame(TestFrames::compress(Bytes(PacketFactory::kMaxPayloadSize + 1, 0), Compression::Zlib),
                             true, true);
}

TEST_F(IceNetworkTest, FloodOfBombsIsInflatedAndDroppedOffTheMainThread) {
    constexpr int kBombs = 12;
    PeerConnection connection = connectToPeer();
    std::vector<Bytes> frames(kBombs, bomb());
    // A good frame behind the bombs: its arrival shows that dropping them neither closed the
    // connection nor lost the place in the stream.
    frames.push_back(TestFrames::serverFrame(42, 1, 0, {7}, false, Compression::Zlib));
    {
        Flood flood(connection, frames);
        // No update yet: the workers alone have inflated every bomb up to the cap and dropped it.
        ASSERT_TRUE(logged("drop frame: compressed payload", kBombs));
        ASSERT_TRUE(eventually([&] { return network->receivedCount() == 1; }));
        // Counts the small packet alone, so nothing of the dropped payloads is still held.
        EXPECT_LT(network->receivedBytes(), 64u);
        network->update(kFrameTime);
    }
    ASSERT_EQ(listener->packets().size(), 1u);
    EXPECT_EQ(listener->packets()[0].commandId, 42);
}

TEST_F(IceNetworkTest, FloodOfFramesAtTheSizeLimitKeepsMemoryBoundedAndOnePacketPerUpdate) {
    constexpr size_t kFrames = 5;
    // Header and body together come to exactly kMaxPayloadSize, the largest packet still accepted.
    const size_t bodySize = PacketFactory::kMaxPayloadSize - BasePacket::kHeaderSize;
    std::vector<Bytes> frames;
    for (size_t i = 0; i < kFrames; ++i)
        frames.push_back(TestFrames::serverFrame(static_cast<int32_t>(i), 1, 0, Bytes(bodySize), true));
    PeerConnection connection = connectToPeer();
    size_t mostQueued = 0;
    {
        // The inner block joins the sending thread before the final checks, and also when an
        // ASSERT leaves the test early.
        Flood flood(connection, frames);
        const auto deadline = std::chrono::steady_clock::now() + kFloodWaitLimit;
        while (listener->count("message") < static_cast<int>(kFrames) && std::chrono::steady_clock::now() < deadline) {
            // Sampled before the update takes a packet away, when the queue is at its fullest for
            // this thread.
            mostQueued = std::max(mostQueued, network->receivedBytes());
            const int before = listener->count("message");
            network->update(kFrameTime);
            ASSERT_LE(listener->count("message"), before + 1);
            if (network->receivedCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Reading pauses once the queue holds the limit, so it never holds a second packet this large.
    EXPECT_LE(mostQueued, IceNetwork::kMaxQueuedBytes);
    EXPECT_EQ(listener->count("message"), static_cast<int>(kFrames));
}

// ---- [SECTION] Frames split across reads ----
struct FrameKind {
    const char* name;
    bool bigSized;
    Compression compression;
    size_t bodySize;
};

// The case's name, not its bytes, in the test's listing: readable, and the same in every build.
void PrintTo(const FrameKind& c, std::ostream* out) { *out << c.name; }

class IceNetworkFrames : public IceNetworkTest, public testing::WithParamInterface<FrameKind> {};

TEST_P(IceNetworkFrames, ArriveWholeInOneReadOrSplitAcrossReads) {
    const FrameKind& kind = GetParam();
    Bytes body(kind.bodySize);
    // The pattern repeats only after 256 bytes, so a lost or shifted byte changes the body. For
    // example, byte 37 is 259 cut to 8 bits, which is 3.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i * 7);
    // Four different command bytes reveal a wrong byte order, and the negative code reveals a lost
    // sign.
    const Bytes frame = TestFrames::serverFrame(0x0A0B0C0D, 9, -3, body, kind.bigSized, kind.compression);
    PeerConnection connection = connectToPeer();
    connection.send(frame);
    // Two more frames back to back, one byte at a time, so splits fall inside the marker, the
    // length, the header and the body. With the frame sent whole this makes three packets.
    connection.sendInPieces(TestFrames::concat({frame, frame}), 1);
    ASSERT_TRUE(deliver(3));
    for (const auto& packet : listener->packets()) {
        EXPECT_EQ(packet.commandId, 0x0A0B0C0D);
        EXPECT_EQ(packet.controllerId, 9);
        EXPECT_EQ(packet.auxCode, -3);
        EXPECT_EQ(packet.body, body);
    }
}

// The last function turns the name into part of the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(IceNetwork, IceNetworkFrames,
                         testing::Values(FrameKind{"TwoByteLength", false, Compression::None, 12},
                                         FrameKind{"FourByteLength", true, Compression::None, 12},
                                         FrameKind{"Zlib", false, Compression::Zlib, 300},
                                         FrameKind{"Gzip", true, Compression::Gzip, 300},
                                         FrameKind{"LongerThanOneReceive", true, Compression::None, 10000}),
                         [](const testing::TestParamInfo<FrameKind>& info) { return std::string(info.param.name); });

// ---- [SECTION] Closing and silence ----
TEST_F(IceNetworkTest, GameMsgHandlerLogsEveryPacket) {
    // Replaces the recording listener, so this test can follow the packets only through the log.
    network->setPacketListener(GameMsgHandler::create());
    PeerConnection connection = connectToPeer();
    connection.send(TestFrames::concat({TestFrames::serverFrame(258, 3, 0, {}), TestFrames::serverFrame(7, 1, 0, {})}));
    // Packets are handed over in order, so once the second one is logged the first must be there
    // too. The line gives the controller, then the command.
    ASSERT_TRUE(eventually([&] {
        network->update(kFrameTime);
        return logCount("onMsgHandler 1 - 7") == 1;
    }));
    EXPECT_EQ(logCount("onMsgHandler 3 - 258"), 1);
    EXPECT_EQ(logCount("VAO DAY ROI"), 2);
}

TEST_F(IceNetworkTest, OrderlyCloseByThePeerReportsOnlyTheClose) {
    PeerConnection connection = connectToPeer();
    connection.close();
    // No update is called: the close is reported from the client's side without the main loop.
    ASSERT_TRUE(eventually([&] { return !listener->events().empty(); }));
    // Comparing the whole list also rules out a "disconnect" event, which belongs to connections
    // that break off.
    EXPECT_EQ(listener->events(), std::vector<std::string>{"close"});
    EXPECT_EQ(logCount("receiver msg error 2 End of file"), 1);
}

TEST_F(IceNetworkTest, ResetByThePeerReportsDisconnectThenClose) {
    PeerConnection connection = connectToPeer();
    connection.reset();
    ASSERT_TRUE(eventually([&] { return listener->events().size() == 2; }));
    EXPECT_EQ(listener->events()[0], "disconnect");
    // Checks only that the event begins with "close"; text may follow it.
    EXPECT_EQ(listener->events()[1].rfind("close", 0), 0u);
    // 104 is ECONNRESET on Linux.
    EXPECT_EQ(logCount("receiver msg error 104"), 1);
}

TEST_F(IceNetworkTest, FrameLengthOutOfRangeClosesTheConnection) {
    PeerConnection connection = connectToPeer();
    // The good frame comes first to show what happens to packets still waiting when the connection
    // is closed. The four 0xFF bytes after the second frame's marker read as the signed length -1.
    connection.send(TestFrames::concat({TestFrames::serverFrame(1, 1, 0, {}), {0x98, 0xFF, 0xFF, 0xFF, 0xFF}}));
    EXPECT_TRUE(connection.waitForEnd());
    EXPECT_TRUE(logged("close connection: frame length -1 out of range"));
    ASSERT_TRUE(eventually([&] { return !listener->events().empty(); }));
    EXPECT_EQ(listener->events(), std::vector<std::string>{"close"});
    // The connection is gone, and what it had received with it.
    network->update(kFrameTime);
    EXPECT_TRUE(listener->packets().empty());
}

TEST_F(IceNetworkTest, SilenceCallsPingpongAgainAndAgainWhileTheConnectionStays) {
    // A silence limit of 30 ms, so several periods pass quickly.
    useNetwork(std::make_unique<IceNetwork>(boost::posix_time::milliseconds(30)));
    PeerConnection connection = connectToPeer();
    // Three calls show that the timer starts again after each silence, rather than firing once.
    ASSERT_TRUE(eventually([&] { return listener->count("pingpong") >= 3; }));
    // The packet shows that the connection still carries data after those silent periods.
    connection.send(TestFrames::serverFrame(5, 1, 0, {}));
    ASSERT_TRUE(deliver(1));
    EXPECT_EQ(listener->count("close"), 0);
}

TEST_F(IceNetworkTest, SilenceWithoutAListenerStopsTheConnection) {
    // With no listener there is nobody to call for a pingpong, so the first silent period ends the
    // connection.
    useNetwork(std::make_unique<IceNetwork>(boost::posix_time::milliseconds(30)), false);
    PeerConnection connection = connectToPeer();
    EXPECT_TRUE(connection.waitForEnd());
    EXPECT_EQ(logCount("stop because check pingpong"), 1);
}

// ---- [SECTION] Sending and stopping ----
TEST_F(IceNetworkTest, SendQueueWaitsForTheNextSendAndAStopDiscardsIt) {
    LoopbackPeer server(false);
    network->connect("127.0.0.1", server.port());
    ASSERT_TRUE(logged(kConnectError));
    TextPacket queuedWhileDown(0x0101, "first");
    // Sent with no connection, so the packet stays in the queue.
    network->send(queuedWhileDown);

    server.listen();
    network->reconnect();
    PeerConnection first = server.accept();
    ASSERT_TRUE(logged(kConnected));
    // Connecting does not empty the queue by itself; this send does, and the older packet goes out
    // first.
    network->send(TextPacket(0x0102, "second"));
    EXPECT_EQ(first.receiveClientFrame(), clientFrame(0x0101, 1, "first"));
    EXPECT_EQ(first.receiveClientFrame(), clientFrame(0x0102, 1, "second"));

    network->stop();
    EXPECT_TRUE(first.waitForEnd());
    // Queued after the stop, so it outlives the reconnect below and is discarded only by the next
    // stop.
    network->send(TextPacket(0x0103, "discarded"));
    network->reconnect();
    PeerConnection second = server.accept();
    ASSERT_TRUE(logged(kConnected, 2));
    network->stop();
    EXPECT_TRUE(second.waitForEnd());

    network->reconnect();
    PeerConnection third = server.accept();
    ASSERT_TRUE(logged(kConnected, 3));
    network->send(TextPacket(0x0104, "third"));
    // The first frame on this connection is the new packet, which proves that the one queued
    // before the second stop is gone.
    EXPECT_EQ(third.receiveClientFrame(), clientFrame(0x0104, 1, "third"));
}

TEST_F(IceNetworkTest, StopTwiceClosesOnce) {
    PeerConnection connection = connectToPeer();
    network->stop();
    network->stop();
    EXPECT_TRUE(connection.waitForEnd());
    // The second stop finds nothing left to close and reports nothing.
    EXPECT_EQ(listener->events(), std::vector<std::string>{"close"});
    // A stop ends the connection, not the client, which can still reconnect.
    EXPECT_TRUE(network->isRunning());
}

TEST_F(IceNetworkTest, ListenerCanStopTheConnectionFromItsHandler) {
    class StoppingListener : public RecordingListener {
    public:
        explicit StoppingListener(IceNetwork& network) : m_network(network) {}
        // Called from within update, so the stop happens while the client is still handing over
        // this packet.
        void onMsgHandler(BasePacket& packet) override {
            RecordingListener::onMsgHandler(packet);
            m_network.stop();
        }

    private:
        IceNetwork& m_network;
    };
    auto stopping = std::make_shared<StoppingListener>(*network);
    network->setPacketListener(stopping);
    PeerConnection connection = connectToPeer();
    connection.send(TestFrames::concat({TestFrames::serverFrame(1, 1, 0, {}), TestFrames::serverFrame(2, 1, 0, {})}));
    // Both packets must be queued before the first update, so that the stop has a waiting one to
    // discard.
    ASSERT_TRUE(eventually([&] { return network->receivedCount() == 2; }));
    network->update(kFrameTime);
    // Hands over nothing: the stop during the first update emptied the queue.
    network->update(kFrameTime);
    EXPECT_EQ(stopping->packets().size(), 1u);
    EXPECT_EQ(network->receivedCount(), 0u);
}

// ---- [SECTION] Signals and threads ----
TEST_F(IceNetworkTest, TerminationSignalsStayWithTheProgramEvenWhenAskedFor) {
    constexpr int kTermination[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction before[4], after[4];
    // A null new action makes sigaction read the current one without changing it.
    for (int i = 0; i < 4; ++i) sigaction(kTermination[i], nullptr, &before[i]);
    auto byDefault = IceNetwork::create();
    const std::vector<int> all(std::begin(kTermination), std::end(kTermination));
    // Asks for the four signals outright; the client has to decline them and log that it did. Both
    // clients are still alive while the handlers are compared.
    IceNetwork askedFor(boost::posix_time::seconds(15), all);
    for (int i = 0; i < 4; ++i) {
        sigaction(kTermination[i], nullptr, &after[i]);
        EXPECT_EQ(after[i].sa_handler, before[i].sa_handler) << "signal " << kTermination[i];
        EXPECT_TRUE(logged("signal " + std::to_string(kTermination[i]) + " belongs to the program"));
    }
}

TEST_F(IceNetworkTest, ASignalOfItsOwnSetStopsTheConnection) {
    useNetwork(std::make_unique<IceNetwork>(boost::posix_time::seconds(15), std::vector<int>{SIGUSR1}));
    PeerConnection connection = connectToPeer();
    // The default action of SIGUSR1 would end the test program, so getting past this line already
    // shows that the client handles it.
    std::raise(SIGUSR1);
    EXPECT_TRUE(connection.waitForEnd());
    EXPECT_TRUE(logged("stop on signal " + std::to_string(SIGUSR1)));
    ASSERT_TRUE(eventually([&] { return !listener->events().empty(); }));
    EXPECT_EQ(listener->events(), std::vector<std::string>{"close"});
}

TEST_F(IceNetworkTest, DestroyingAConnectedClientEndsItsThreads) {
    PeerConnection connection = connectToPeer();
    // Destroys the client while its connection is open.
    network.reset();
    // Checked at once, without waiting: the line must have been logged by the time the destructor
    // returns.
    EXPECT_EQ(logCount("Network stop"), 1);
    EXPECT_TRUE(connection.waitForEnd());
}

}  // namespace
