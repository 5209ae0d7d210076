// The cache file of a downloaded picture, for any address: either the download is refused
// or its file lies directly inside the writable folder.
#include <filesystem>

#include "FuzzSupport.h"
#include "Network/AsyncDownload.h"
#include "engine/io/FileUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string address = fuzz::asText(data, size);
    const std::string name = AsyncDownload::getFileName(address);
    if (!AsyncDownload::isSafeFileName(name)) return 0;
    const std::filesystem::path path = std::filesystem::path(AsyncDownload::getFullPath(address)).lexically_normal();
    // The scratch folder's name ends with "/"; its parent_path is the folder itself.
    const std::filesystem::path folder = std::filesystem::path(fuzz::scratchDir()).parent_path();
    FUZZ_CHECK(path.parent_path() == folder);
    FUZZ_CHECK(path.filename() == name);
    return 0;
}
