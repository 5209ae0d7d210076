// The play-games file as the next run finds it, whatever it holds. A damaged one is kept whole
// under a fresh name and the service starts afresh; what the service then writes is always
// loaded back without complaint.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/io/FileUtils.h"
#include "plugins/playgames/PlayGames.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchDir());
    plugins::PlayGames::getInstance().setClock([] { return int64_t{1700000000}; });
    return 0;
}

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The contents of every copy kept aside so far.
std::vector<std::string> keptCopies() {
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchDir()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            copies.push_back(readFile(entry.path().string()));
    return copies;
}

// Every command that reads the store, and a few that write it.
void useEveryPart(plugins::PlayGames& service) {
    service.init();
    service.getMyScore("board", plugins::PlayGames::kAllTime, 0);
    service.getPlayerCenteredScores("board", plugins::PlayGames::kDaily, 0, 3);
    service.showAllLeaderboards();
    service.showAchievements();
    service.loadAchievements(false);
    service.loadGameData("slot");
    service.requestGameDataNames();
    service.submitScore("board", 5);
    service.incrementAchievement("incremental", 10.0);
    service.saveGameData("slot", "x");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::clearScratchDir();
    const std::string text = fuzz::asText(data, size);
    const std::string path = fuzz::scratchDir() + plugins::PlayGames::kFileName;
    std::ofstream(path, std::ios::binary) << text;

    auto& service = plugins::PlayGames::getInstance();
    service.reset();
    service.showLeaderboard("board");
    const std::vector<std::string> copies = keptCopies();
    FUZZ_CHECK(copies.size() <= 1);
    if (copies.empty())
        FUZZ_CHECK(readFile(path) == text);
    else
        FUZZ_CHECK(copies[0] == text && !std::filesystem::exists(path));

    useEveryPart(service);
    const std::string written = readFile(path);
    service.reset();
    useEveryPart(service);
    FUZZ_CHECK(keptCopies().size() == copies.size());
    FUZZ_CHECK(!written.empty());
    service.reset();
    return 0;
}
