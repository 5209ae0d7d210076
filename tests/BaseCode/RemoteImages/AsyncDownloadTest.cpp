/*
 * Checks the download of remote images into the writable folder, from the address to the file
 * name, the request, the saved file and the callback. A successful callback carries code 0 and the
 * file's path; a failed one carries code 1 and a message. Cache hits and refused names answer
 * within the call, while real transfers need frames to be pumped until the completion arrives. Log
 * lines show when download objects are created and destroyed.
 */
#include "Network/AsyncDownload.h"
#include "Network/AsyncDownloadMgr.h"
#include "RemoteImageFixture.h"

namespace {

class AsyncDownloadTest : public RemoteImageFixture {
protected:
    // Starts a download; the outcome lands in the returned slot.
    std::shared_ptr<std::optional<Outcome>> start(const std::string& url) {
        // The callback shares ownership of the slot, so a completion that comes after the test has
        // stopped waiting still writes to live memory. An empty slot means no answer yet.
        auto slot = std::make_shared<std::optional<Outcome>>();
        AsyncDownloadMgr::getInstance()->downloadImage(url, [slot](int code, const std::string& text) {
            *slot = Outcome{code, text};
        });
        return slot;
    }
    Outcome download(const std::string& url) {
        auto slot = start(url);
        // On a timeout the expectation fails and a default outcome is returned, so the caller can
        // go on without reading an empty slot.
        EXPECT_TRUE(pumpFramesUntil([&] { return slot->has_value(); })) << url;
        return slot->value_or(Outcome{});
    }
    size_t count(const std::string& message) const { return static_cast<size_t>(log.countMessage(message)); }
};

TEST(AsyncDownloadName, FileNameOfAnAddress) {
    // The name is what follows the last slash or backslash, query included. It is empty if the
    // address has no separator or no dot anywhere: "host.org" lets "avatar" through, "localhost"
    // does not.
    const std::pair<const char*, const char*> cases[] = {
        {"http://host/dir/pic.png", "pic.png"},
        {"http://host/pic.png?size=2", "pic.png?size=2"},
        {"C:\\pics\\face.jpg", "face.jpg"},
        {"a\\b/c.png", "c.png"},
        {"http://host/dir/", ""},
        {"http://localhost/avatar", ""},
        {"http://host.org/avatar", "avatar"},
        {"no/dot/here", ""},
        {"pic.png", ""},
        {"", ""},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(AsyncDownload::getFileName(url), expected) << url;

    engine::FileUtils::getInstance()->setWritablePath("/tmp/w/");
    EXPECT_EQ(AsyncDownload::getFullPath("http://h/x.png"), "/tmp/w/x.png");
    // An empty name leaves just the folder, which is why such names have to be refused before
    // saving.
    EXPECT_EQ(AsyncDownload::getFullPath("nodot"), "/tmp/w/");

    for (const char* name : {"", ".", ".."}) EXPECT_FALSE(AsyncDownload::isSafeFileName(name)) << name;
    // The explicit length of 7 keeps the zero byte and what follows it; a plain literal would end
    // after "a".
    EXPECT_FALSE(AsyncDownload::isSafeFileName(std::string("a\0b.png", 7)));
    // Dots are refused only when they are the whole name. Inside a longer name they are accepted,
    // even between backslashes.
    for (const char* name : {"a.png", "..png", ".hidden", "a\\..\\b.png"})
        EXPECT_TRUE(AsyncDownload::isSafeFileName(name)) << name;
}

TEST_F(AsyncDownloadTest, DownloadsOnceThenAnswersFromTheCache) {
    // The body has a zero byte in the middle, so the length of 9 is given. Reading the same 9
    // bytes back shows that the file is written as binary and not cut at the zero.
    server.set("/img/face.png", {200, std::string("\x89PNG\0body", 9)});
    const Outcome first = download(server.url("/img/face.png"));
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.text, writable + "face.png");
    EXPECT_EQ(contents(writable + "face.png"), std::string("\x89PNG\0body", 9));
    EXPECT_EQ(server.requestsFor("/img/face.png"), 1);
    EXPECT_EQ(count("onHttpRequestCompleted - Response code: 200"), 1u);

    log.clear();
    // No frame is pumped here, so the slot can only be filled within the call itself.
    auto second = start(server.url("/img/face.png"));
    ASSERT_TRUE(second->has_value()) << "a cache hit answers at once";
    EXPECT_EQ((*second)->code, 0);
    EXPECT_EQ((*second)->text, writable + "face.png");
    EXPECT_EQ(server.totalRequests(), 1);
    EXPECT_EQ(count("exist file download " + writable + "face.png"), 1u);
}

// The cache goes by file name alone. The second address therefore gets the picture of the first,
// and its own server path is never requested.
TEST_F(AsyncDownloadTest, TwoAddressesWithTheSameFileNameShareOneCacheFile) {
    server.set("/a/pic.png", {200, "from a"});
    server.set("/b/pic.png", {200, "from b"});
    EXPECT_EQ(download(server.url("/a/pic.png")).text, writable + "pic.png");
    const Outcome second = download(server.url("/b/pic.png"));
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(second.text, writable + "pic.png");
    EXPECT_EQ(contents(writable + "pic.png"), "from a");
    EXPECT_EQ(server.requestsFor("/b/pic.png"), 0);
}

TEST_F(AsyncDownloadTest, AnErrorCodeFailsAndLeavesNoFile) {
    server.set("/gone.png", {500, "server trouble"});
    const Outcome outcome = download(server.url("/gone.png"));
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.text, "onHttpRequestCompleted - Response failed");
    EXPECT_EQ(count("onHttpRequestCompleted - Response code: 500"), 1u);
    EXPECT_EQ(count("onHttpRequestCompleted - Response failed"), 1u);
    EXPECT_TRUE(filesIn(writable).empty());

    // No answer was set for this path, and the result is the same message as for the 500.
    const Outcome missing = download(server.url("/missing.png"));
    EXPECT_EQ(missing.text, "onHttpRequestCompleted - Response failed");
}

TEST_F(AsyncDownloadTest, AnUnreachableServerFails) {
    // The server is started only to get an address with a real port and is deleted before the
    // download, so nothing listens there. The response code is then logged as 0.
    LocalHttpServer* closed = new LocalHttpServer();
    const std::string url = closed->url("/x.png");
    delete closed;
    const Outcome outcome = download(url);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.text, "onHttpRequestCompleted - Response failed");
    EXPECT_EQ(count("onHttpRequestCompleted - Response code: 0"), 1u);
}

// The request itself succeeds with 200; the failure comes from the saving step, and no empty file
// may remain that a later call would take for a cached picture.
TEST_F(AsyncDownloadTest, AnEmptyBodyIsNotSaved) {
    server.set("/empty.png", {200, ""});
    const Outcome outcome = download(server.url("/empty.png"));
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.text, "onHttpRequestCompleted - save file failed");
    EXPECT_TRUE(filesIn(writable).empty());
}

TEST_F(AsyncDownloadTest, ACacheFileThatCannotBeWrittenFails) {
    // A directory with the picture's name blocks the file. It must not count as a cache hit, and
    // the failed save must leave it in place.
    std::filesystem::create_directory(writable + "taken.png");
    server.set("/taken.png", {200, "body"});
    const Outcome outcome = download(server.url("/taken.png"));
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.text, "onHttpRequestCompleted - save file failed");
    EXPECT_TRUE(std::filesystem::is_directory(writable + "taken.png"));
    EXPECT_EQ(filesIn(writable), std::vector<std::string>{"taken.png"});
}

TEST_F(AsyncDownloadTest, NamesThatWouldLeaveTheFolderAreRefusedWithoutARequest) {
    server.set("/..", {200, "hostile"});
    // Each address ends in an empty name, "." or "..", or has no dot at all.
    const std::string hostile[] = {
        server.url("/"),       server.url("/.."),          server.url("/."),
        server.url("/dir/.."), "http://nodothost/avatar/", "nodot",
    };
    for (const std::string& url : hostile) {
        auto slot = start(url);
        ASSERT_TRUE(slot->has_value()) << url;
        EXPECT_EQ((*slot)->code, 1) << url;
        EXPECT_EQ((*slot)->text, "onHttpRequestCompleted - save file failed") << url;
    }
    // A request sent by mistake would need some frames to show up, so a few are run before the
    // server's count is read.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(server.totalRequests(), 0);
    EXPECT_TRUE(filesIn(writable).empty());
    // Listing the parent folder as well shows that nothing was written one level up.
    EXPECT_EQ(filesIn(root), std::vector<std::string>{"writable"});
}

TEST_F(AsyncDownloadTest, EachDownloadObjectIsReleasedOnceAfterItsCompletion) {
    server.set("/one.png", {200, "1"});
    auto slot = start(server.url("/one.png"));
    EXPECT_EQ(count("create async download"), 1u);
    // However fast the local transfer is, the object lives until its completion has come.
    ASSERT_TRUE(pumpFramesUntil([&] {
        if (!slot->has_value()) {
            EXPECT_EQ(count("destroy async download"), 0u) << "alive while the transfer runs";
        }
        return slot->has_value();
    }));
    // The object may still be alive when its callback runs, so one more frame lets the pending
    // release happen.
    frame();
    EXPECT_EQ(count("destroy async download"), 1u);

    log.clear();
    // A cache hit creates a download object too, and that one must also be gone after a frame.
    start(server.url("/one.png"));
    frame();
    EXPECT_EQ(count("create async download"), 1u);
    EXPECT_EQ(count("destroy async download"), 1u);
}

TEST_F(AsyncDownloadTest, ACompletionWithoutResponseOrCallbackIsHandled) {
    auto* download = AsyncDownload::create();
    // The test calls the object directly and across frames, so it takes its own reference; the
    // release at the end matches it.
    download->retain();
    std::optional<Outcome> outcome;
    server.set("/later.png", {200, "x"});
    download->loadImage(server.url("/later.png"), [&outcome](int code, const std::string& text) {
        outcome = Outcome{code, text};
    });
    // Completes the download by hand while the real request is still under way. The callback is
    // used up by this call.
    download->onLoadImageCompleted(nullptr, nullptr);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->code, 1);
    EXPECT_EQ(outcome->text, "onHttpRequestCompleted - No Response");

    // The real completion finds no callback any more and changes nothing.
    outcome.reset();
    ASSERT_TRUE(pumpFramesUntil([] { return engine::HttpClient::getInstance()->pendingRequests() == 0; }));
    EXPECT_FALSE(outcome.has_value());
    // The late body is not saved either, although the server answered with 200.
    EXPECT_TRUE(filesIn(writable).empty());
    download->release();
}

}  // namespace
