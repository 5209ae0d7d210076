/*
 * Runs the HTTP client against a local server and checks what its callbacks report for success,
 * error statuses, time-outs, oversized bodies and refused addresses. A request goes out through
 * get(), and its callback copies the response into an optional slot. The tests draw frames until
 * that slot is filled, since responses are delivered while the director runs. Tests that need one
 * result at a time use fetch(), which joins both steps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "FramePump.h"
#include "LocalHttpServer.h"
#include "engine/base/Director.h"
#include "engine/io/HttpClient.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

struct Outcome {
    bool succeeded = false;
    // Stays -1 if no callback ever ran, which differs from the 0 a callback reports when no status
    // arrived.
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    bool onMainThread = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The client goes first, while the director and the server are still alive. The server is
        // a member of the fixture, so it is destroyed only after TearDown and its stalled
        // connections last until then.
        HttpClient::destroyInstance();
        engine::Director::destroyInstance();
    }

    // Sends a GET and stores the outcome in `slot` when the callback runs.
    void get(const std::string& url, std::optional<Outcome>& slot, const std::string& tag = "") {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setTag(tag.empty() ? url : tag);
        const auto mainThread = std::this_thread::get_id();
        // The slot is captured by reference, so it must outlive the callback or the client. The
        // body and strings are copied out here, so the tests never touch the response after the
        // callback returns.
        request->setResponseCallback([&slot, mainThread](HttpClient*, HttpResponse* response) {
            Outcome outcome;
            outcome.succeeded = response->isSucceed();
            outcome.code = response->getResponseCode();
            outcome.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            outcome.error = response->getErrorBuffer();
            outcome.tag = response->getHttpRequest()->getTag();
            outcome.onMainThread = std::this_thread::get_id() == mainThread;
            slot = outcome;
        });
        HttpClient::getInstance()->send(request);
        // Gives up the reference held since new. The callback still reads the tag from the request
        // later, so the client has to keep its own.
        request->release();
    }

    Outcome fetch(const std::string& url) {
        std::optional<Outcome> outcome;
        get(url, outcome);
        EXPECT_TRUE(pumpFramesUntil([&] { return outcome.has_value(); }));
        // If the deadline passed, the default Outcome is returned, so the caller's checks fail on
        // code -1 instead of reading an empty optional.
        return outcome.value_or(Outcome{});
    }

    LocalHttpServer server;
};

TEST_F(HttpClientTest, SuccessfulGetDeliversCodeBodyAndTagOnTheMainThread) {
    server.route("/hello", {200, "hello world"});
    std::optional<Outcome> outcome;
    get(server.url("/hello"), outcome, "avatar-7");
    ASSERT_TRUE(pumpFramesUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->succeeded);
    EXPECT_EQ(outcome->code, 200);
    EXPECT_EQ(outcome->body, "hello world");
    EXPECT_EQ(outcome->error, "");
    EXPECT_EQ(outcome->tag, "avatar-7");
    EXPECT_TRUE(outcome->onMainThread);
    EXPECT_EQ(HttpClient::getInstance()->pendingRequests(), 0u);
}

TEST_F(HttpClientTest, ErrorStatusIsAFailureWithCodeBodyAndReason) {
    server.route("/missing", {404, "not found"});
    const Outcome outcome = fetch(server.url("/missing"));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.code, 404);
    EXPECT_EQ(outcome.body, "not found");
    EXPECT_EQ(outcome.error, "HTTP status 404");
}

TEST_F(HttpClientTest, SilentServerHitsTheReadTimeOutWithoutBlockingOtherRequests) {
    // The last two values are sendLength and stall, so this path accepts the request and never
    // answers.
    server.route("/stall", {200, "", {}, true, true});
    server.route("/hello", {200, "hi"});
    HttpClient::getInstance()->setTimeoutForRead(1);
    std::optional<Outcome> stalled, quick;
    get(server.url("/stall"), stalled);
    get(server.url("/hello"), quick);
    ASSERT_TRUE(pumpFramesUntil([&] { return quick.has_value(); }));
    // The quick reply must arrive while the stalled request is still waiting. Were requests
    // handled one after another, the stalled one would have finished first.
    EXPECT_FALSE(stalled.has_value());
    ASSERT_TRUE(pumpFramesUntil([&] { return stalled.has_value(); }));
    EXPECT_FALSE(stalled->succeeded);
    // No status line was received, so the code is 0 and the reason is found in the error text
    // alone.
    EXPECT_EQ(stalled->code, 0);
    EXPECT_NE(stalled->error, "");
}

TEST_F(HttpClientTest, BodyCapRejectsLargerBodiesWithAndWithoutLength) {
    HttpClient::getInstance()->setMaxBodySize(4096);
    server.route("/exact", {200, std::string(4096, 'x')});
    server.route("/sized", {200, std::string(5000, 'x')});
    // Without a Content-Length the client can't refuse up front and has to count bytes as they
    // arrive. The 4096-byte body above sits exactly on the cap and passes, so the limit is
    // inclusive.
    server.route("/unsized", {200, std::string(50000, 'x'), {}, false, false});
    const Outcome exact = fetch(server.url("/exact"));
    EXPECT_TRUE(exact.succeeded);
    EXPECT_EQ(exact.body.size(), 4096u);
    for (const char* path : {"/sized", "/unsized"}) {
        const Outcome outcome = fetch(server.url(path));
        EXPECT_FALSE(outcome.succeeded) << path;
        EXPECT_EQ(outcome.body, "") << path;
        EXPECT_EQ(outcome.error, "response body larger than 4096 bytes") << path;
    }
}

TEST_F(HttpClientTest, RefusedConnectionAndForeignSchemesFail) {
    std::string closedUrl;
    {
        // Lives just long enough to obtain a port. Once the destructor has closed the listener,
        // connecting to that address is refused.
        LocalHttpServer closed;
        closedUrl = closed.url("/x");
    }
    // Covers the indirect way to a file address, since a check on the first URL alone would not
    // stop a redirect.
    server.route("/to-file", {302, "", {"Location: file:///etc/hostname"}});
    for (const std::string& url : {closedUrl, std::string("file:///etc/hostname"), server.url("/to-file")}) {
        const Outcome outcome = fetch(url);
        EXPECT_FALSE(outcome.succeeded) << url;
        EXPECT_NE(outcome.error, "") << url;
        EXPECT_EQ(outcome.body, "") << url;
    }
}

TEST_F(HttpClientTest, DestroyingTheClientDropsRequestsInFlight) {
    server.route("/stall", {200, "", {}, true, true});
    std::optional<Outcome> outcome;
    get(server.url("/stall"), outcome);
    // Waits until the server has read the request, so that the client is destroyed with a transfer
    // really in flight and not merely queued.
    ASSERT_TRUE(pumpFramesUntil([&] { return server.requestsServed() == 1; }));
    HttpClient::destroyInstance();
    // These frames give a leftover callback the chance to run, which would fill the slot and fail
    // the test.
    for (int frame = 0; frame < 5; ++frame) engine::Director::getInstance()->drawScene();
    EXPECT_FALSE(outcome.has_value());
}

}  // namespace
