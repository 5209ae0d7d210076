// A game-configuration file as shipped or damaged, the other file as shipped. Every configured
// number must have come out within its range; then games are dealt through the game's own
// loading path on the classic board and the last level's board with every shift kind, and a
// few pairs of each are played and shifted, the board checked after every move.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "Engine/MessageIds.h"
#include "FuzzSupport.h"
#include "Game/Logic/ClassicMode.h"
#include "Game/Logic/ConfigFile.h"
#include "Game/Logic/GameData.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/LevelMode.h"
#include "Game/Logic/Move.h"
#include "Game/Logic/RandomSource.h"
#include "engine/io/FileUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    engine::FileUtils::getInstance()->setResourceRoot(fuzz::scratchDir());
    return 0;
}

namespace {

constexpr int kPairsPerGame = 4;

void writeResource(const std::string& name, const std::string& content) {
    const std::string path = fuzz::scratchDir() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

bool within(int value, ConfigFile::Range range) { return value >= range.min && value <= range.max; }

bool acceptedBoard(const GameInfo& info) {
    return within(info.row, {GameInfo::kMinRows, GameInfo::kMaxRows}) &&
           within(info.col, {GameInfo::kMinCols, GameInfo::kMaxCols}) && within(info.time, {0, GameInfo::kMaxTime});
}

void checkRanges(const GameData& config) {
    const GameInfo classic = config.getClassicMode().getGameInfo();
    // The classic board keeps its empty default when the file gives no accepted size.
    FUZZ_CHECK(acceptedBoard(classic) || classic.row == 0 || classic.col == 0);
    for (const GameInfo& level : config.getLevelMode().levels) FUZZ_CHECK(acceptedBoard(level));
    for (int mode : {0, 1}) {
        for (int count : {config.getMoveScore(mode), config.getInitHint(mode), config.getInitRefresh(mode),
                          config.getAddHint(mode), config.getAddRefresh(mode)})
            FUZZ_CHECK(within(count, ConfigFile::kCount));
    }
}

std::vector<int> piecesOf(const std::vector<int>& board) {
    std::vector<int> pieces;
    for (int value : board)
        if (value >= 1) pieces.push_back(value);
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

// Rings as built, pieces only inside them.
void checkBoard(const GameLogic& logic) {
    const int rows = logic.getBoardSize()[0];
    const int cols = logic.getBoardSize()[1];
    const std::vector<int>& board = *logic.getBoard();
    FUZZ_CHECK(board.size() == static_cast<size_t>(rows) * static_cast<size_t>(cols));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int value = board[static_cast<size_t>(r * cols + c)];
            if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1)
                FUZZ_CHECK(value == -1);
            else if (r == 1 || c == 1 || r == rows - 2 || c == cols - 2)
                FUZZ_CHECK(value == 0);
            else
                FUZZ_CHECK(value >= 0);
        }
    }
}

// A pair the board offers, chosen and played as the actions do; the shift may move pieces but
// never lose, add or change one.
bool playPair(GameLogic& logic) {
    const std::vector<int> path = logic.hint();
    if (path.size() < 2) return false;
    std::vector<int> expected = *logic.getBoard();
    expected[static_cast<size_t>(path.front())] = expected[static_cast<size_t>(path.back())] = 0;
    logic.update(ACTION_CHOOSE_PIECE, std::make_shared<int>(path.front()));
    logic.update(ACTION_CHOOSE_PIECE, std::make_shared<int>(path.back()));
    FUZZ_CHECK(logic.getChosenCells().size() == 2);
    logic.update(ACTION_MOVE, std::make_shared<Move>(Move{path}));
    FUZZ_CHECK(piecesOf(*logic.getBoard()) == piecesOf(expected));
    checkBoard(logic);
    logic.update(ACTION_CHECK_BOARD, nullptr);
    return true;
}

void playGame(GameLogic& logic, int mode, int level) {
    logic.initLogic(mode);
    logic.setLevel(level);
    logic.newGame();
    const GameInfo info = logic.getCurGameInfo();
    FUZZ_CHECK(logic.getBoardSize()[0] == info.row && logic.getBoardSize()[1] == info.col);
    checkBoard(logic);
    for (int pair = 0; pair < kPairsPerGame && playPair(logic); ++pair) {}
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
    GameLogic logic;
    const auto config = GameData::create();
    checkRanges(*config);
    for (int index : {-1, 0, 1, 1000}) config->getGameInfo(1, index);
    const int levels = static_cast<int>(config->getLevelMode().levels.size());
    // Classic plays one board at every level; levels from the last on play the last board.
    for (int kind = 0; kind < GameLogic::kShiftKinds; ++kind) {
        if (levelFile)
            playGame(logic, 1, std::max(levels, 1) + kind);
        else
            playGame(logic, 0, kind + 1);
    }
    return 0;
}
