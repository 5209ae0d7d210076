#include "Network/AsyncDownloadMgr.h"

#include "engine/base/Ref.h"

AsyncDownloadMgr* AsyncDownloadMgr::getInstance() {
    static AsyncDownloadMgr instance;
    return &instance;
}

void AsyncDownloadMgr::downloadImage(const std::string& url, AsyncDownload::Callback callback) {
    // Held for the call; a pending download holds itself until its completion.
    engine::RefPtr<AsyncDownload> download(AsyncDownload::create());
    download->loadImage(url, std::move(callback));
}
