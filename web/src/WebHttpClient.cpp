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
std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }
}  // namespace

struct HttpClient::Result {
    bool succeeded = false;
    long code = 0;
    std::vector<char> body;
    std::string error;
};

// What one fetch needs until it ends: the request and the client's liveness.
struct HttpClient::Transfer {
    HttpRequest* request = nullptr;
    std::weak_ptr<HttpClient*> client;
    size_t maxBodySize = 0;
};

HttpClient* HttpClient::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<HttpClient>();
    return slot.get();
}

void HttpClient::destroyInstance() { instanceSlot().reset(); }

HttpClient::HttpClient() : m_self(std::make_shared<HttpClient*>(this)) { Director::getInstance(); }

HttpClient::~HttpClient() { m_self.reset(); }

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    ++m_pending;
    if (!isWebAddress(request->getUrl())) {
        deliver(request, Result{false, 0, {}, "only http and https addresses are fetched"});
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
        auto* done = static_cast<Transfer*>(fetch->userData);
        Result result;
        result.code = fetch->status;
        if (fetch->numBytes > done->maxBodySize) {
            result.error = "response body larger than " + std::to_string(done->maxBodySize) + " bytes";
        } else if (fetch->status < 200 || fetch->status > 299) {
            result.error = "HTTP status " + std::to_string(fetch->status);
            result.body.assign(fetch->data, fetch->data + fetch->numBytes);
        } else {
            result.succeeded = true;
            result.body.assign(fetch->data, fetch->data + fetch->numBytes);
        }
        if (auto client = done->client.lock()) (*client)->deliver(done->request, std::move(result));
        else done->request->release();
        delete done;
        emscripten_fetch_close(fetch);
    };
    attributes.onerror = [](emscripten_fetch_t* fetch) {
        auto* done = static_cast<Transfer*>(fetch->userData);
        Result result;
        result.code = fetch->status;
        result.error = fetch->status ? "HTTP status " + std::to_string(fetch->status)
                                     : std::string("the browser could not fetch the address");
        if (auto client = done->client.lock()) (*client)->deliver(done->request, std::move(result));
        else done->request->release();
        delete done;
        emscripten_fetch_close(fetch);
    };
    emscripten_fetch(&attributes, request->getUrl().c_str());
}

void HttpClient::deliver(HttpRequest* request, Result result) {
    std::weak_ptr<HttpClient*> self = m_self;
    Director::getInstance()->performFunctionInMainThread([self, request, result = std::move(result)]() mutable {
        auto client = self.lock();
        if (!client) {
            request->release();
            return;
        }
        HttpClient* owner = *client;
        --owner->m_pending;
        auto* response = new HttpResponse(request);
        response->setSucceed(result.succeeded);
        response->setResponseCode(result.code);
        response->setResponseData(std::move(result.body));
        response->setErrorBuffer(result.error);
        request->release();
        if (const auto& callback = request->getCallback()) callback(owner, response);
        response->release();
    });
}

}  // namespace engine
