// A game-configuration file as shipped or damaged, the other file as shipped; then a game of
// each mode is dealt on the configured board when the board is of a size a game can have.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "Game/Logic/ClassicMode.h"
#include "Game/Logic/GameData.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/LevelMode.h"
#include "Game/Logic/RandomSource.h"
#include "engine/io/FileUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    engine::FileUtils::getInstance()->setResourceRoot(fuzz::scratchDir());
    return 0;
}

namespace {

void writeResource(const std::string& name, const std::string& content) {
    const std::string path = fuzz::scratchDir() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Far larger than any shipped board; bigger ones are not boards a game can have.
bool playable(const GameInfo& info) { return info.row >= 0 && info.row <= 24 && info.col >= 0 && info.col <= 32; }

void deal(GameLogic& logic, const GameData& config, int mode, int level) {
    if (!playable(config.getGameInfo(mode, level - 1))) return;
    logic.initLogic(mode);
    logic.setLevel(level);
    logic.newGame();
    const int* size = logic.getBoardSize();
    FUZZ_CHECK(logic.getBoard()->size() == static_cast<size_t>(size[0]) * static_cast<size_t>(size[1]));
    logic.hint();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::clearScratchDir();
    const bool levelFile = size > 0 && (data[0] & 1);
    const std::string text = fuzz::asText(data + (size > 0), size - (size > 0));
    writeResource(ClassicMode::kFileName, levelFile ? fuzz::sourceFile("assets/res/configClassic.json") : text);
    writeResource(LevelMode::kFileName, levelFile ? text : fuzz::sourceFile("assets/res/configLevel.json"));
    engine::FileUtils::getInstance()->purgeCachedEntries();

    RandomSource::getInstance().seed(size);
    const auto config = GameData::create();
    for (int index : {-1, 0, 1, 1000}) config->getGameInfo(1, index);
    GameLogic logic;
    deal(logic, *config, 0, 1);
    deal(logic, *config, 1, 1);
    deal(logic, *config, 1, static_cast<int>(config->getLevelMode().levels.size()));
    return 0;
}
