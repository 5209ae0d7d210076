#include "Network/IceNetwork.h"

#include <pthread.h>

#include <csignal>
#include <limits>
#include <system_error>
#include <utility>

#include <boost/asio/post.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "Network/PacketFactory.h"
#include "Utils/Log.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// Helpers, Construction and shut-down, Connecting, Worker threads, Reading,
// Handing packets to the game, Writing, Ping, Stopping, Listener

// ---- [SECTION] Helpers ----
namespace {
using Lock = std::lock_guard<std::recursive_mutex>;

constexpr int64_t kNoTime = std::numeric_limits<int64_t>::min();

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

bool isTerminationSignal(int signal) {
    for (int termination : kTerminationSignals)
        if (signal == termination) return true;
    return false;
}

// The program's own threads take Ctrl-C and the other termination signals, never a worker.
void blockTerminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : kTerminationSignals) sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int64_t nowMicroseconds() {
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    return (boost::posix_time::microsec_clock::local_time() - epoch).total_microseconds();
}
}  // namespace

// ---- [SECTION] Construction and shut-down ----
std::unique_ptr<IceNetwork> IceNetwork::create() { return std::make_unique<IceNetwork>(); }

IceNetwork::IceNetwork(boost::posix_time::time_duration silenceLimit, std::vector<int> stopSignals,
                       boost::posix_time::time_duration connectTimeout)
    : m_work(boost::asio::make_work_guard(m_ioContext)),
      m_signals(m_ioContext),
      m_socket(m_ioContext),
      m_reassembler(PacketFactory::kMaxPayloadSize),
      m_pingTimer(m_ioContext),
      m_lastActivity(kNoTime),
      m_connectTimer(m_ioContext),
      m_silenceLimit(silenceLimit),
      m_connectTimeout(connectTimeout) {
    for (int signal : stopSignals) {
        // Holding one would replace the program's handler, the only one that ends a run cleanly.
        if (isTerminationSignal(signal)) {
            QLOG("signal %d belongs to the program; not held", signal);
            continue;
        }
        m_signals.add(signal);
    }
    waitForSignal();
}

IceNetwork::~IceNetwork() { shutDown(); }

void IceNetwork::shutDown() {
    {
        Lock lock(m_ioLock);
        if (m_started) {
            m_started = false;
            m_running = false;
            QLOG("Network stop");
            destroyThread();
        }
        m_ioContext.stop();
    }
    // The members must outlive every handler still running on a worker.
    std::unique_lock<std::mutex> lock(m_workerCount->mutex);
    m_workerCount->allDone.wait(lock, [this] { return m_workerCount->active == 0; });
}

// ---- [SECTION] Connecting ----
void IceNetwork::connect(const std::string& host, const std::string& port) {
    m_host = host;
    m_port = port;
    if (m_started.exchange(true)) return;
    try {
        processConnect();
    } catch (...) {
        // Nothing was started, so a later connect may try again; a client left "started"
        // without threads would never serve a reconnect.
        m_started = false;
        throw;
    }
    startWorkers();
}

void IceNetwork::reconnect() {
    if (!m_started) return;
    // A connection still up is closed the usual way before the socket is reused.
    if (m_running) stop();
    processConnect();
}

void IceNetwork::processConnect() {
    boost::asio::ip::tcp::resolver resolver(m_ioContext);
    const auto results = resolver.resolve(m_host, m_port, boost::asio::ip::tcp::resolver::numeric_service);
    Lock lock(m_ioLock);
    m_endpoints.clear();
    for (const auto& entry : results) m_endpoints.push_back(entry.endpoint());
    const uint64_t attempt = ++m_connectionAttempt;
    m_connecting = true;
    connectTo(0, attempt);
    m_connectTimer.expires_from_now(m_connectTimeout);
    m_connectTimer.async_wait([this, attempt](const boost::system::error_code& ec) { connectTimeout(ec, attempt); });
}

void IceNetwork::connectTo(size_t endpointIndex, uint64_t attempt) {
    Lock lock(m_ioLock);
    // The socket of an earlier connection is shut down but still open; it must be closed to
    // connect again (which also ends whatever that connection still had pending).
    boost::system::error_code ignored;
    m_socket.close(ignored);
    if (endpointIndex >= m_endpoints.size()) {
        m_connecting = false;
        QLOG("<Server::connect> error code: %d", static_cast<int>(boost::asio::error::host_not_found));
        return;
    }
    m_socket.async_connect(m_endpoints[endpointIndex],
                           [this, endpointIndex, attempt](const boost::system::error_code& ec) {
                               handlerConnect(ec, endpointIndex, attempt);
                           });
}

void IceNetwork::handlerConnect(const boost::system::error_code& ec, size_t endpointIndex, uint64_t attempt) {
    Lock lock(m_ioLock);
    // An attempt given up by its time-out has been reported already.
    if (attempt != m_connectionAttempt || !m_connecting) return;
    if (ec) {
        if (endpointIndex + 1 < m_endpoints.size()) {
            connectTo(endpointIndex + 1, attempt);
            return;
        }
        m_connecting = false;
        QLOG("<Server::connect> error code: %d", ec.value());
        stop();
        return;
    }
    m_connecting = false;
    QLOG("<Server::connect> connected!");
    start();
}

void IceNetwork::connectTimeout(const boost::system::error_code& ec, uint64_t attempt) {
    if (ec == boost::asio::error::operation_aborted) return;
    Lock lock(m_ioLock);
    if (attempt != m_connectionAttempt || !m_connecting) return;
    // A server that never answers would otherwise hold the attempt for the operating system's
    // own time-out, minutes long. Given up, it fails like a refused connect: one line, not
    // running, and reconnect tries again.
    m_connecting = false;
    QLOG("<Server::connect> error code: %d", static_cast<int>(boost::asio::error::timed_out));
    boost::system::error_code ignored;
    m_socket.close(ignored);
}

// ---- [SECTION] Worker threads ----
void IceNetwork::startWorkers() {
    Lock lock(m_ioLock);
    for (int i = 0; i < kWorkerThreads; ++i) {
        const std::shared_ptr<WorkerCount> count = m_workerCount;
        {
            std::lock_guard<std::mutex> countLock(count->mutex);
            ++count->active;
        }
        try {
            auto worker = std::make_shared<std::thread>([this, count] {
                blockTerminationSignals();
                workerLoop();
                std::lock_guard<std::mutex> countLock(count->mutex);
                --count->active;
                count->allDone.notify_all();
            });
            worker->detach();
            m_workers.push_back(std::move(worker));
        } catch (const std::system_error& error) {
            {
                std::lock_guard<std::mutex> countLock(count->mutex);
                --count->active;
            }
            throw boost::system::system_error(error.code().value(), boost::system::system_category(),
                                              "thread constructor failed");
        }
    }
}

void IceNetwork::workerLoop() {
    for (;;) {
        try {
            run();
            return;
        } catch (const std::exception& error) {
            // A throwing handler must not end the process or take a worker away.
            QLOG("network worker: %s", error.what());
            if (m_ioContext.stopped()) return;
        }
    }
}

void IceNetwork::run() { m_ioContext.run(); }

void IceNetwork::start() {
    {
        Lock lock(m_ioLock);
        m_started = true;
        m_running = true;
        m_sending = false;
        m_processing = false;
        clearReassembler();
        m_readingPaused = false;
        startListener();
    }
    // Posted rather than called: the caller may hold the I/O lock, which must never be held
    // while the ping lock is taken.
    boost::asio::post(m_ioContext, [this] { startPing(); });
}

// ---- [SECTION] Reading ----
void IceNetwork::startListener() {
    Lock lock(m_ioLock);
    m_receiveBuffer.resize(kReceiveBufferSize);
    const uint64_t attempt = m_connectionAttempt;
    m_socket.async_read_some(
        boost::asio::buffer(m_receiveBuffer),
        [this, attempt](const boost::system::error_code& ec, size_t bytes) { handlerReader(ec, bytes, attempt); });
}

void IceNetwork::handlerReader(const boost::system::error_code& ec, size_t bytes, uint64_t attempt) {
    if (ec) {
        readFailed(ec, attempt);
        return;
    }
    std::vector<std::vector<uint8_t>> frames;
    const CutResult cut = cutFrames(bytes, attempt, frames);
    if (cut == CutResult::Stale) return;
    if (cut == CutResult::BadLength) {
        closeOnBadLength(attempt);
        return;
    }
    // Parsed and inflated here, outside both locks: the main thread only hands packets over,
    // and never waits for a large or hostile frame to be cut out or decoded.
    std::vector<BasePacket> packets;
    for (const auto& frame : frames)
        if (auto packet = PacketFactory::analyzeData(frame.data(), static_cast<unsigned int>(frame.size())))
            packets.push_back(std::move(*packet));
    frames.clear();
    queueReceived(std::move(packets), attempt);
}

void IceNetwork::readFailed(const boost::system::error_code& ec, uint64_t attempt) {
    Lock lock(m_ioLock);
    // A read that ends after this connection was stopped or replaced is no news.
    if (!isCurrentConnection(attempt)) return;
    QLOG("receiver msg error %d %s", ec.value(), ec.message().c_str());
    if (ec == boost::asio::error::connection_reset || ec == boost::asio::error::connection_refused) {
        if (auto listener = currentListener()) listener->onDisconnect();
    }
    stop();
}

void IceNetwork::closeOnBadLength(uint64_t attempt) {
    Lock lock(m_ioLock);
    if (!isCurrentConnection(attempt)) return;
    int64_t length = 0;
    {
        std::lock_guard<std::mutex> frameLock(m_frameLock);
        length = m_reassembler.badLength();
    }
    QLOG("close connection: frame length %lld out of range", static_cast<long long>(length));
    stop();
}

IceNetwork::CutResult IceNetwork::cutFrames(size_t bytes, uint64_t attempt, std::vector<std::vector<uint8_t>>& frames) {
    std::lock_guard<std::mutex> lock(m_frameLock);
    // Checked under the frame lock, which a stop or a new connection takes to clear the
    // reassembler: bytes appended here belong to the connection that is still current.
    if (!isCurrentConnection(attempt)) return CutResult::Stale;
    m_reassembler.append(m_receiveBuffer.data(), bytes);
    for (;;) {
        frames.emplace_back();
        switch (m_reassembler.next(frames.back())) {
            case FrameReassembler::Result::Frame: break;
            case FrameReassembler::Result::NeedMore: frames.pop_back(); return CutResult::Frames;
            case FrameReassembler::Result::BadLength: return CutResult::BadLength;
        }
    }
}

void IceNetwork::clearReassembler() {
    std::lock_guard<std::mutex> lock(m_frameLock);
    m_reassembler.clear();
}

void IceNetwork::queueReceived(std::vector<BasePacket> packets, uint64_t attempt) {
    Lock lock(m_ioLock);
    // Stopped or replaced while the frames were decoded: they belonged to that connection.
    if (!isCurrentConnection(attempt)) return;
    for (auto& packet : packets) {
        m_receivedBytes += packet.size();
        m_receivedQueue.push_back(std::move(packet));
    }
    touchActivity();
    if (receivedQueueFull())
        m_readingPaused = true;
    else
        startListener();
}

bool IceNetwork::receivedQueueFull() const {
    return m_receivedQueue.size() >= kMaxQueuedFrames || m_receivedBytes >= kMaxQueuedBytes;
}

void IceNetwork::resumeReadingIfPaused() {
    if (!m_readingPaused || !m_running || receivedQueueFull()) return;
    m_readingPaused = false;
    startListener();
}

// ---- [SECTION] Handing packets to the game ----
void IceNetwork::update(float) {
    if (!m_started || !m_running || m_processing) return;
    asyncProcessResponse();
}

void IceNetwork::asyncProcessResponse() {
    Lock lock(m_ioLock);
    if (!m_running || m_processing || m_receivedQueue.empty()) return;
    m_processing = true;
    struct ClearOnExit {
        std::atomic<bool>& flag;
        ~ClearOnExit() { flag = false; }
    } clearProcessing{m_processing};
    // Off the queue before the listener runs: it may stop the connection, which empties it.
    BasePacket packet = std::move(m_receivedQueue.front());
    m_receivedQueue.pop_front();
    m_receivedBytes -= packet.size();
    resumeReadingIfPaused();
    processResponse(packet);
    releaseOffMainThread(std::move(packet));
}

void IceNetwork::releaseOffMainThread(BasePacket&& packet) {
    // Giving a large buffer back to the system can take milliseconds; a worker does it.
    if (packet.size() < kMainThreadReleaseLimit) return;
    // Moved into the handler, so the worker holds the only reference.
    auto released = std::make_shared<BasePacket>(std::move(packet));
    boost::asio::post(m_ioContext, [released = std::move(released)]() mutable { released.reset(); });
}

void IceNetwork::processResponse(BasePacket& packet) {
    if (auto listener = currentListener()) listener->onMsgHandler(packet);
    QLOG("VAO DAY ROI");
}

size_t IceNetwork::receivedCount() const {
    Lock lock(m_ioLock);
    return m_receivedQueue.size();
}

size_t IceNetwork::receivedBytes() const {
    Lock lock(m_ioLock);
    return m_receivedBytes;
}

// ---- [SECTION] Writing ----
void IceNetwork::send(BasePacket& packet) {
    packet.packHeader();
    packet.packData();
    Lock lock(m_ioLock);
    m_sendQueue.push_back(packet);
    asyncProcessRequest();
}

void IceNetwork::send(BasePacket&& packet) {
    packet.packHeader();
    packet.packData();
    Lock lock(m_ioLock);
    m_sendQueue.push_back(std::move(packet));
    asyncProcessRequest();
}

void IceNetwork::asyncProcessRequest() {
    Lock lock(m_ioLock);
    while (m_running && !m_sending && !m_sendQueue.empty()) {
        unsigned int size = 0;
        const auto bytes = PacketFactory::packPacket(m_sendQueue.front(), size);
        if (!bytes) {
            QLOG("packet %d of %u bytes is too long for a frame; not sent", m_sendQueue.front().commandId,
                 m_sendQueue.front().getWritePos());
            m_sendQueue.pop_front();
            continue;
        }
        m_sending = true;
        writeSome(std::make_shared<std::vector<uint8_t>>(bytes.get(), bytes.get() + size), 0, m_connectionAttempt);
    }
}

void IceNetwork::writeSome(std::shared_ptr<std::vector<uint8_t>> frame, size_t offset, uint64_t attempt) {
    Lock lock(m_ioLock);
    const auto rest = boost::asio::buffer(frame->data() + offset, frame->size() - offset);
    // Each piece is started under the I/O lock, so no socket call ever runs unguarded.
    m_socket.async_write_some(rest, [this, frame, offset, attempt](const boost::system::error_code& ec, size_t bytes) {
        writeHandler(ec, bytes, frame, offset, attempt);
    });
}

void IceNetwork::writeHandler(const boost::system::error_code& ec, size_t bytes,
                              std::shared_ptr<std::vector<uint8_t>> frame, size_t offset, uint64_t attempt) {
    Lock lock(m_ioLock);
    // After a stop the queue this frame came from is gone; after a reconnect it belongs to
    // another connection.
    if (!isCurrentConnection(attempt)) return;
    if (ec) {
        stop();
        return;
    }
    offset += bytes;
    if (offset < frame->size()) {
        writeSome(std::move(frame), offset, attempt);
        return;
    }
    m_sending = false;
    m_sendQueue.pop_front();
    touchActivity();
    asyncProcessRequest();
}

// ---- [SECTION] Ping ----
void IceNetwork::startPing() {
    Lock lock(m_pingLock);
    touchActivity();
    post_check_ping();
}

void IceNetwork::post_check_ping() {
    Lock lock(m_pingLock);
    if (!m_running) return;
    m_pingTimer.expires_from_now(m_silenceLimit);
    m_pingTimer.async_wait([this](const boost::system::error_code& ec) { on_check_ping(ec); });
}

void IceNetwork::on_check_ping(const boost::system::error_code& ec) {
    Lock lock(m_pingLock);
    if (!m_running || ec == boost::asio::error::operation_aborted) return;
    const int64_t now = nowMicroseconds();
    const int64_t last = m_lastActivity;
    if (last != kNoTime && now - last < m_silenceLimit.total_microseconds()) {
        post_check_ping();
        return;
    }
    m_lastActivity = now;
    if (auto listener = currentListener()) {
        listener->pingpong();
        // Keep watching, so a connection that stays silent is reported again.
        post_check_ping();
    } else {
        QLOG("stop because check pingpong");
        stop();
    }
}

void IceNetwork::cancelPingTimer(uint64_t attempt) {
    // Runs later on a worker: stop holds the I/O lock and may not take the ping lock. A newer
    // connection armed the timer for itself, so then it is left alone.
    boost::asio::post(m_ioContext, [this, attempt] {
        Lock lock(m_pingLock);
        if (attempt == m_connectionAttempt) m_pingTimer.cancel();
    });
}

// ---- [SECTION] Stopping ----
void IceNetwork::stop() {
    Lock lock(m_ioLock);
    if (!m_running.exchange(false)) return;
    destroyThread();
    if (m_socket.is_open()) {
        boost::system::error_code ec;
        m_socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
        const bool shutdownOk = !ec;
        if (ec) QLOG("socket shutdown error %d - %s", ec.value(), ec.message().c_str());
        if (auto listener = currentListener()) listener->onCloseConnect(shutdownOk);
        cancelPingTimer(m_connectionAttempt);
    }
    m_receivedQueue.clear();
    m_receivedBytes = 0;
    m_readingPaused = false;
    m_sendQueue.clear();
    clearReassembler();
}

void IceNetwork::waitingStop() {
    Lock lock(m_ioLock);
    waitForSignal();
}

void IceNetwork::waitForSignal() {
    m_signals.async_wait([this](const boost::system::error_code& ec, int signal) {
        if (ec) return;
        QLOG("stop on signal %d", signal);
        stop();
    });
}

void IceNetwork::destroyThread() {
    Lock lock(m_ioLock);
    for (const auto& worker : m_workers) {
        if (worker->joinable() && worker->get_id() != std::this_thread::get_id()) worker->join();
    }
    m_workers.clear();
}

// ---- [SECTION] Listener ----
void IceNetwork::setPacketListener(std::shared_ptr<PacketListener> listener) {
    if (!listener) return;
    std::shared_ptr<PacketListener> previous;
    {
        std::lock_guard<std::mutex> lock(m_listenerLock);
        previous = std::exchange(m_listener, std::move(listener));
    }
}

std::shared_ptr<PacketListener> IceNetwork::currentListener() const {
    std::lock_guard<std::mutex> lock(m_listenerLock);
    return m_listener;
}

void IceNetwork::touchActivity() { m_lastActivity = nowMicroseconds(); }
