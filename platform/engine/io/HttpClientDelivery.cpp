// What HttpClient is on every back-end (libcurl's in HttpClient.cpp, the browser's fetch in the
// web build): the one instance, and how an outcome reaches the request's callback.
#include "engine/base/Director.h"
#include "engine/io/HttpClient.h"

namespace engine {
namespace {
std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}
}  // namespace

HttpClient* HttpClient::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<HttpClient>();
    return slot.get();
}

void HttpClient::destroyInstance() { instanceSlot().reset(); }

// Any thread: the callback runs on the main thread, unless the client is gone by then.
void HttpClient::deliver(HttpRequest* request, HttpOutcome outcome) {
    std::weak_ptr<HttpClient*> self = m_self;
    Director::getInstance()->performFunctionInMainThread([self, request, outcome = std::move(outcome)]() mutable {
        auto client = self.lock();
        if (!client) {
            request->release();
            return;
        }
        HttpClient* owner = *client;
        --owner->m_pending;
        auto* response = new HttpResponse(request);
        response->setSucceed(outcome.succeeded);
        response->setResponseCode(outcome.code);
        response->setResponseData(std::move(outcome.body));
        response->setErrorBuffer(outcome.error);
        request->release();
        if (const auto& callback = request->getCallback()) callback(owner, response);
        response->release();
    });
}

}  // namespace engine
