#pragma once
#include <string>

#include "Network/AsyncDownload.h"

// The entry point for picture downloads: one AsyncDownload per request.
class AsyncDownloadMgr {
public:
    static AsyncDownloadMgr* getInstance();
    void downloadImage(const std::string& url, AsyncDownload::Callback callback);

private:
    AsyncDownloadMgr() = default;
};
