/*
 * Runs HTTP GET requests on one worker thread that drives a curl multi handle. send copies what
 * the worker needs into a Transfer, queues it under the mutex and wakes the worker. The worker
 * moves queued transfers to m_active, lets curl work on them together, and passes each outcome to
 * deliver. The mutex guards the queue and the stop flag; m_active belongs to the worker until the
 * destructor has joined it.
 */
#include "engine/io/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
// curl_global_init must come before other curl use and is shared by the whole process, so it runs
// once however many clients are made.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

// Everything the worker needs, copied from the request on the main thread: the worker never
// touches the request itself (its reference count is not thread-safe).
struct HttpClient::Transfer {
    HttpRequest* request = nullptr;
    std::string url;
    std::vector<std::string> headers;
    int connectTimeout = 0;
    int readTimeout = 0;
    size_t maxBodySize = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::vector<char> body;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list, which curl does not
    // copy.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // Counts the bytes really received, so it also holds when the server announces no length.
        // With a limit of 1000 and 900 bytes stored, a chunk of 100 is accepted and one of 101
        // stops the transfer.
        if (transfer->body.size() + bytes > transfer->maxBodySize) {
            transfer->bodyTooLarge = true;
            return 0;  // makes curl abort the transfer
        }
        transfer->body.insert(transfer->body.end(), data, data + bytes);
        return bytes;
    }

    // curl keeps pointers to this object and its error buffer, so a Transfer must not move in
    // memory; the queues therefore hold it by unique_ptr. On false there is no easy handle, and
    // the transfer must not be added to the multi handle.
    bool prepare() {
        easy = curl_easy_init();
        if (!easy) return false;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for timeouts, which would disturb a program with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Lets run get from a finished easy handle back to its Transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodySize));
        if (connectTimeout > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
        // Limits a stall, not the whole download: curl gives up when the speed stays below 1 byte
        // per second for readTimeout seconds. A slow but steady transfer may take longer.
        if (readTimeout > 0) {
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(readTimeout));
        }
        for (const std::string& header : headers) headerList = curl_slist_append(headerList, header.c_str());
        if (headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        return true;
    }

    // Call once, since the body is moved out. An HTTP error status such as 404 is still an answer,
    // because curl reports CURLE_OK for it; status is 0 when no response came.
    HttpOutcome outcome(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Tested before the general failure, because stopping in write makes curl report a write
        // error that would hide the real reason.
        if (bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) return HttpOutcome::tooLarge(maxBodySize, status);
        if (code != CURLE_OK) {
            const char* reason = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
            return HttpOutcome::failed(reason, status, std::move(body));
        }
        return HttpOutcome::answered(status, std::move(body));
    }
};

HttpClient::HttpClient() : m_self(std::make_shared<HttpClient*>(this)) {
    initCurlOnce();
    Director::getInstance();
    // The thread uses m_multi from its first pass, so the handle has to exist before the thread
    // starts.
    m_multi = curl_multi_init();
    m_thread = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    // Ends the worker's wait at once; otherwise the join could last up to the poll's full second.
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    m_thread.join();
    m_self.reset();
    // With the worker gone, the unfinished requests are dropped without an outcome, and the
    // references that send took are given back. Easy handles leave the multi handle before they
    // are destroyed, and the multi handle goes last.
    for (auto& transfer : m_incoming) transfer->request->release();
    for (auto& transfer : m_active) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer->easy);
        transfer->request->release();
    }
    m_incoming.clear();
    m_active.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto transfer = std::make_unique<Transfer>();
    request->retain();
    transfer->request = request;
    transfer->url = request->getUrl();
    // Headers, timeouts and size limit are fixed here, so later changes affect only later
    // requests.
    transfer->headers = request->getHeaders();
    transfer->connectTimeout = m_connectTimeout;
    transfer->readTimeout = m_readTimeout;
    transfer->maxBodySize = m_maxBodySize;
    ++m_pending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void HttpClient::startTransfers(void* multi) {
    std::deque<std::unique_ptr<Transfer>> incoming;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the whole queue in one swap keeps the lock short, and send need not wait while
        // handles are set up.
        incoming.swap(m_incoming);
    }
    for (auto& transfer : incoming) {
        if (!transfer->prepare()) {
            deliver(transfer->request, HttpOutcome::failed("cannot create a transfer"));
            continue;
        }
        curl_multi_add_handle(static_cast<CURLM*>(multi), transfer->easy);
        m_active.push_back(std::move(transfer));
    }
}

void HttpClient::finishTransfer(void* multi, Transfer* transfer, int curlCode) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer->easy);
    // Delivery comes before the erase, which destroys the transfer and with it the easy handle
    // that outcome still reads.
    deliver(transfer->request, transfer->outcome(static_cast<CURLcode>(curlCode)));
    std::erase_if(m_active, [transfer](const auto& active) { return active.get() == transfer; });
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(m_multi);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) return;
        }
        startTransfers(multi);
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is read from message before the call, because removing the handle inside
            // finishTransfer makes message invalid.
            finishTransfer(multi, transfer, message->data.result);
        }
        // Sleeps until there is network activity, a wakeup from send or the destructor, or 1000 ms
        // have passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace engine
