#pragma once
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// One picture download: answers from the file cache in the writable folder when the file is
// there, otherwise fetches the address and writes the body to the cache file.
class AsyncDownload : public engine::Ref {
public:
    // Code 0: text is the cached file's full path. Code 1: text says what failed.
    using Callback = std::function<void(int code, const std::string& text)>;

    static constexpr const char* kNoResponse = "onHttpRequestCompleted - No Response";
    static constexpr const char* kResponseFailed = "onHttpRequestCompleted - Response failed";
    static constexpr const char* kSaveFileFailed = "onHttpRequestCompleted - save file failed";

    // Handed to the automatic release; a pending download keeps itself alive until it completes.
    static AsyncDownload* create();
    ~AsyncDownload() override;

    // Always true. A cache hit, and a name that cannot be a cache file, call back at once.
    bool loadImage(const std::string& url, Callback callback);
    void onLoadImageCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // The text after the last "/" (else after the last backslash); "" when the address has no
    // "." at all or neither separator.
    static std::string getFileName(const std::string& url);
    // The writable folder followed directly by getFileName(url).
    static std::string getFullPath(const std::string& url);
    // Whether name can only ever mean a file directly inside the writable folder.
    static bool isSafeFileName(const std::string& name);

private:
    AsyncDownload();
    void finish(int code, const std::string& text);

    Callback m_callback;
};
