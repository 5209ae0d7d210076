#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/io/HttpOutcome.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"

namespace engine {

// HTTP GET on a worker thread (libcurl); the request's callback runs on the main thread.
//
// Time-outs: connecting may take at most the connect time-out; once connected, the transfer
// fails when no byte arrives for the read time-out (a slow but steady download is not cut
// off). Bodies larger than the cap fail the request instead of filling memory. Only http
// and https addresses are fetched, also across redirects.
//
// Requests still in flight when the client is destroyed are dropped without a callback.
class HttpClient {
public:
    static constexpr size_t kDefaultMaxBodySize = 32u * 1024u * 1024u;

    static HttpClient* getInstance();
    static void destroyInstance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void setTimeoutForConnect(int seconds) { m_connectTimeout = seconds; }
    int getTimeoutForConnect() const { return m_connectTimeout; }
    void setTimeoutForRead(int seconds) { m_readTimeout = seconds; }
    int getTimeoutForRead() const { return m_readTimeout; }
    void setMaxBodySize(size_t bytes) { m_maxBodySize = bytes; }
    size_t getMaxBodySize() const { return m_maxBodySize; }

    // Main thread. The settings above are taken at this moment. A null request is ignored.
    void send(HttpRequest* request);
    // Requests sent whose callback has not run yet.
    size_t pendingRequests() const { return m_pending; }

private:
    struct Transfer;

    void run();
    void startTransfers(void* multi);
    void finishTransfer(void* multi, Transfer* transfer, int curlCode);
    // The browser's back-end: one fetch has ended.
    static void finishFetch(void* fetch, HttpOutcome outcome);
    void deliver(HttpRequest* request, HttpOutcome outcome);

    int m_connectTimeout = 30;
    int m_readTimeout = 60;
    size_t m_maxBodySize = kDefaultMaxBodySize;
    size_t m_pending = 0;

    std::shared_ptr<HttpClient*> m_self;  // completions check it before touching the client
    mutable std::mutex m_mutex;
    std::deque<std::unique_ptr<Transfer>> m_incoming;
    std::vector<std::unique_ptr<Transfer>> m_active;
    bool m_stopping = false;
    void* m_multi = nullptr;
    std::thread m_thread;
};

}  // namespace engine
