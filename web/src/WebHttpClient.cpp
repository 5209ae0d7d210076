// The browser's HTTP client: the same interface as the desktop's, on the browser's own fetch.
// Requests run without a thread and their callbacks reach the main thread through the
// director's queue, as on the desktop. Only http and https addresses are fetched; the browser
// chooses the request's headers itself.
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/HttpClient.h"

namespace engine {
namespace {
bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }
}  // namespace

// What one fetch needs until it ends: the request and the client's liveness.
struct HttpClient::Transfer {
    HttpRequest* request = nullptr;
    std::weak_ptr<HttpClient*> client;
    size_t maxBodySize = 0;
};

HttpClient::HttpClient() : m_self(std::make_shared<HttpClient*>(this)) { Director::getInstance(); }

HttpClient::~HttpClient() { m_self.reset(); }

void HttpClient::finishFetch(void* ended, HttpOutcome outcome) {
    auto* fetch = static_cast<emscripten_fetch_t*>(ended);
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (auto client = transfer->client.lock()) (*client)->deliver(transfer->request, std::move(outcome));
    else transfer->request->release();
    delete transfer;
    emscripten_fetch_close(fetch);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    ++m_pending;
    if (!isWebAddress(request->getUrl())) {
        deliver(request, HttpOutcome::failed("only http and https addresses are fetched"));
        return;
    }
    auto* transfer = new Transfer{request, m_self, m_maxBodySize};
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(m_connectTimeout + m_readTimeout) * 1000u;
    attributes.userData = transfer;
    attributes.onsuccess = [](emscripten_fetch_t* fetch) {
        const size_t maxBodySize = static_cast<Transfer*>(fetch->userData)->maxBodySize;
        if (fetch->numBytes > maxBodySize) {
            finishFetch(fetch, HttpOutcome::tooLarge(maxBodySize, fetch->status));
        } else {
            finishFetch(fetch, HttpOutcome::answered(fetch->status, {fetch->data, fetch->data + fetch->numBytes}));
        }
    };
    attributes.onerror = [](emscripten_fetch_t* fetch) {
        const std::string reason = fetch->status ? HttpOutcome::statusError(fetch->status)
                                                 : std::string("the browser could not fetch the address");
        finishFetch(fetch, HttpOutcome::failed(reason, fetch->status));
    };
    emscripten_fetch(&attributes, request->getUrl().c_str());
}

}  // namespace engine
