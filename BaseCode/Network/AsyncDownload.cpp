/*
 * Fetches a picture by its address through a cache of files named after the address's last
 * segment. loadImage settles a refused name or a cache hit by calling back before it returns;
 * otherwise it stores the callback, sends a GET request and leaves onLoadImageCompleted to check
 * the response, write the body and report through finish. The address travels as the request's
 * tag, so both ends derive the same path from it. The single callback slot allows one pending
 * download per object.
 */
#include "Network/AsyncDownload.h"

#include <sys/stat.h>

#include <string_view>

#include "Utils/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"

namespace {
constexpr int kTimeoutSeconds = 10;

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
}  // namespace

AsyncDownload* AsyncDownload::create() {
    auto* download = new AsyncDownload();
    download->autorelease();
    return download;
}

AsyncDownload::AsyncDownload() { QLOG("create async download"); }

AsyncDownload::~AsyncDownload() { QLOG("destroy async download"); }

// "a/b.png?v=2" gives "b.png?v=2": the query stays and the folders are lost, so addresses with the
// same last segment share one cache file. A trailing separator gives "", which isSafeFileName
// refuses.
std::string AsyncDownload::getFileName(const std::string& url) {
    if (url.find('.') == std::string::npos) return {};
    size_t separator = url.rfind('/');
    if (separator == std::string::npos) separator = url.rfind('\\');
    return separator == std::string::npos ? std::string() : url.substr(separator + 1);
}

std::string AsyncDownload::getFullPath(const std::string& url) {
    return engine::FileUtils::getInstance()->getWritablePath() + getFileName(url);
}

// A NUL is refused because stat takes a C string and would see only the part before it.
bool AsyncDownload::isSafeFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool AsyncDownload::loadImage(const std::string& url, Callback callback) {
    QLOG("loadImage In the request");
    // Such a name would stand for the folder itself, its parent, or a path elsewhere.
    if (!isSafeFileName(getFileName(url))) {
        QLOG("refused cache file name of %s", url.c_str());
        if (callback) callback(1, kSaveFileFailed);
        return true;
    }
    const std::string path = getFullPath(url);
    if (isRegularFile(path)) {
        if (callback) callback(0, path);
        QLOG("exist file download %s", path.c_str());
        return true;
    }

    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setTag(url);
    engine::RefPtr<AsyncDownload> self(this);
    request->setResponseCallback([self](engine::HttpClient* client, engine::HttpResponse* response) {
        self->onLoadImageCompleted(client, response);
    });
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(kTimeoutSeconds);
    client->setTimeoutForRead(kTimeoutSeconds);
    // Stored before sending, because onLoadImageCompleted ignores a response that finds no
    // callback, without saving its body.
    m_callback = std::move(callback);
    client->send(request);
    request->release();
    return true;
}

void AsyncDownload::onLoadImageCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!m_callback) return;
    if (!response) {
        QLOG("onHttpRequestCompleted - No Response");
        finish(1, kNoResponse);
        return;
    }
    QLOG("onHttpRequestCompleted - Response code: %ld", response->getResponseCode());
    if (!response->isSucceed()) {
        QLOG("onHttpRequestCompleted - Response failed");
        QLOG("onHttpRequestCompleted - Error buffer: %s", response->getErrorBuffer());
        finish(1, kResponseFailed);
        return;
    }
    // Without a request the tag is empty, and so is its file name, so the check below refuses to
    // save.
    const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : std::string();
    const std::vector<char>& body = response->getResponseDataRef();
    const std::string path = getFullPath(tag);
    // Written whole or not at all; the body is only ever stored, never interpreted here.
    bool saved = false;
    if (isSafeFileName(getFileName(tag)) && !body.empty()) {
        const engine::Result<> written = engine::AtomicFile::write(path, std::string_view(body.data(), body.size()));
        if (!written) QLOG("cannot write %s: %s", path.c_str(), written.error().c_str());
        saved = written.ok();
    }
    if (saved)
        finish(0, path);
    else
        finish(1, kSaveFileFailed);
}

// The slot is emptied before the call, so the callback may start another loadImage on this object
// without losing the new callback. Needs a non-empty m_callback, since calling an empty
// std::function throws.
void AsyncDownload::finish(int code, const std::string& text) {
    Callback callback = std::move(m_callback);
    m_callback = nullptr;
    callback(code, text);
}
