// The stored player document, whatever the store holds under its key: loading keeps what is
// readable, a damaged one is first copied aside whole, and what is then saved loads back to the
// same values.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/User/UserInfo.h"
#include "FuzzSupport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchDir());
    return 0;
}

namespace {

bool sameRecord(const UserData& a, const UserData& b) {
    return a.level == b.level && a.hint == b.hint && a.refresh == b.refresh && a.score == b.score;
}

bool samePlayer(const UserInfo& a, const UserInfo& b) {
    return a.enableMusic == b.enableMusic && a.enableSound == b.enableSound && a.enableVibrate == b.enableVibrate &&
           a.languageGame == b.languageGame && a.localDate == b.localDate && a.rated == b.rated &&
           sameRecord(a.classic, b.classic) && sameRecord(a.level, b.level);
}

// A damaged document is copied whole beside the settings before anything is saved over it.
std::vector<std::string> keptCopies() {
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchDir())) {
        if (entry.path().filename().string().rfind(std::string(UserInfo::kStorageKey) + ".corrupt-", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        copies.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return copies;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::clearScratchDir();
    engine::UserDefault::destroyInstance();
    engine::UserDefault::getInstance()->setStringForKey(UserInfo::kStorageKey, fuzz::asText(data, size));

    auto loaded = UserInfo::create();
    loaded->setLocalData();
    const std::vector<std::string> copies = keptCopies();
    FUZZ_CHECK(copies.size() <= 1);
    if (!copies.empty()) FUZZ_CHECK(copies[0] == fuzz::asText(data, size));
    loaded->saveUserData();
    engine::UserDefault::destroyInstance();
    auto reloaded = UserInfo::create();
    reloaded->setLocalData();
    FUZZ_CHECK(samePlayer(*loaded, *reloaded));
    FUZZ_CHECK(reloaded->toJson() == loaded->toJson());
    engine::UserDefault::destroyInstance();
    return 0;
}
