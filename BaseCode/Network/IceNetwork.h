#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "Network/BasePacket.h"
#include "Network/FrameReassembler.h"
#include "Network/PacketListener.h"

// The client side of the TCP connection to the game server. Five worker threads run the I/O
// service and every completion handler; they also parse and inflate received frames, whose
// packets wait in a queue until the main thread takes them, one per update, so a frame's size
// or a hostile payload never costs the main thread more than handing one packet over.
// Lock order: the ping lock may be held while taking the I/O lock, never the other way round;
// the frame lock and the listener lock are leaves.
//
// Signals: a Boost.Asio signal set replaces the process's own handlers of the signals it holds,
// so holding a termination signal (SIGINT, SIGTERM, SIGQUIT, SIGHUP) would take it away from
// the program, whose own handling ends the run (and whose teardown stops this client anyway).
// The signal wait therefore holds only the other signals given to the constructor, none by
// default; one arriving stops the connection. The workers block the termination signals, so
// those reach the program's own threads.
class IceNetwork {
public:
    static constexpr int kWorkerThreads = 5;
    static constexpr size_t kReceiveBufferSize = 4096;
    // Received packets waiting for the main thread, which takes one per frame. Past either limit
    // the client stops reading until the queue drains, so a peer that sends faster than the game
    // takes frames is slowed down by TCP instead of filling memory; nothing is dropped.
    static constexpr size_t kMaxQueuedFrames = 1024;
    static constexpr size_t kMaxQueuedBytes = 16u * 1024u * 1024u;
    // Packets at least this large are freed on a worker once the listener has had them.
    static constexpr size_t kMainThreadReleaseLimit = 256u * 1024u;

    static std::unique_ptr<IceNetwork> create();

    // silenceLimit: how long the connection may stay silent before the listener's pingpong.
    // connectTimeout: how long a connect may stay unanswered before it is given up as failed.
    explicit IceNetwork(boost::posix_time::time_duration silenceLimit = boost::posix_time::seconds(15),
                        std::vector<int> stopSignals = {},
                        boost::posix_time::time_duration connectTimeout = boost::posix_time::seconds(5));
    IceNetwork(const IceNetwork&) = delete;
    IceNetwork& operator=(const IceNetwork&) = delete;
    // Must not run on a worker thread: it waits for all of them to leave the I/O loop.
    virtual ~IceNetwork();

    // Resolution failures and thread creation failures are raised as boost::system::system_error.
    void connect(const std::string& host, const std::string& port);
    void reconnect();
    void start();
    bool isRunning() const { return m_started; }
    void setPacketListener(std::shared_ptr<PacketListener> listener);
    void send(BasePacket& packet);
    void send(BasePacket&& packet);
    void update(float dt);
    void stop();
    void waitingStop();
    void run();
    // Packets received and not yet handed over by update, and the bytes they hold.
    size_t receivedCount() const;
    size_t receivedBytes() const;

    void processSystemRequest(BasePacket&) {}
    void processGameRequest(BasePacket&) {}

private:
    struct WorkerCount {
        std::mutex mutex;
        std::condition_variable allDone;
        int active = 0;
    };
    using Endpoints = std::vector<boost::asio::ip::tcp::endpoint>;

    // Stops the I/O service and waits until every worker has left it.
    void shutDown();
    void processConnect();
    void connectTo(size_t endpointIndex, uint64_t attempt);
    void handlerConnect(const boost::system::error_code& ec, size_t endpointIndex, uint64_t attempt);
    void connectTimeout(const boost::system::error_code& ec, uint64_t attempt);
    void startWorkers();
    void workerLoop();
    void startListener();
    // False once the connection a handler was started for has been stopped or replaced.
    bool isCurrentConnection(uint64_t attempt) const { return attempt == m_connectionAttempt && m_running; }
    void handlerReader(const boost::system::error_code& ec, size_t bytes, uint64_t attempt);
    enum class CutResult { Frames, Stale, BadLength };
    void readFailed(const boost::system::error_code& ec, uint64_t attempt);
    void closeOnBadLength(uint64_t attempt);
    // Under the frame lock only: appends a read's bytes and takes the frames they complete.
    CutResult cutFrames(size_t bytes, uint64_t attempt, std::vector<std::vector<uint8_t>>& frames);
    void clearReassembler();
    void queueReceived(std::vector<BasePacket> packets, uint64_t attempt);
    bool receivedQueueFull() const;
    void resumeReadingIfPaused();
    void asyncProcessResponse();
    void processResponse(BasePacket& packet);
    void releaseOffMainThread(BasePacket&& packet);
    void asyncProcessRequest();
    void writeSome(std::shared_ptr<std::vector<uint8_t>> frame, size_t offset, uint64_t attempt);
    void writeHandler(const boost::system::error_code& ec, size_t bytes, std::shared_ptr<std::vector<uint8_t>> frame,
                      size_t offset, uint64_t attempt);
    void startPing();
    void post_check_ping();
    void on_check_ping(const boost::system::error_code& ec);
    void cancelPingTimer(uint64_t attempt);
    void waitForSignal();
    void destroyThread();
    void touchActivity();
    std::shared_ptr<PacketListener> currentListener() const;

    boost::asio::io_context m_ioContext;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
    boost::asio::signal_set m_signals;
    boost::asio::ip::tcp::socket m_socket;
    std::vector<uint8_t> m_receiveBuffer;
    // Guarded by the frame lock, a leaf lock that may be taken while holding the I/O lock:
    // frames are cut out without the I/O lock, which the main thread takes every frame.
    FrameReassembler m_reassembler;
    std::mutex m_frameLock;
    std::deque<BasePacket> m_receivedQueue;
    std::deque<BasePacket> m_sendQueue;
    boost::asio::deadline_timer m_pingTimer;
    // Microseconds of the local clock; kNoTime until the first connection.
    std::atomic<int64_t> m_lastActivity;
    std::recursive_mutex m_pingLock;
    mutable std::recursive_mutex m_ioLock;
    std::vector<std::shared_ptr<std::thread>> m_workers;
    std::atomic<bool> m_processing{false};
    std::atomic<bool> m_sending{false};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_running{false};
    std::string m_host;
    std::string m_port;
    // Guarded by its own leaf lock, since it is read under either of the other two.
    std::shared_ptr<PacketListener> m_listener;
    mutable std::mutex m_listenerLock;
    boost::asio::deadline_timer m_connectTimer;

    const boost::posix_time::time_duration m_silenceLimit;
    const boost::posix_time::time_duration m_connectTimeout;
    // Under the I/O lock: a connect attempt is still unanswered.
    bool m_connecting = false;
    // Under the I/O lock: the received queue is full and no receive is in flight.
    bool m_readingPaused = false;
    size_t m_receivedBytes = 0;
    // Counts connect attempts; completions of an attempt since replaced are ignored, so a late
    // handler of an old socket cannot stop or feed the new connection.
    std::atomic<uint64_t> m_connectionAttempt{0};
    Endpoints m_endpoints;
    std::shared_ptr<WorkerCount> m_workerCount = std::make_shared<WorkerCount>();
};
