// The searches over a whole board: the hint search at its worst, a new full board, the
// re-deal when no deal finds a pair, and the shift of each kind after a pair.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Game/Logic/GameLogic.h"
#include "Game/Logic/RandomSource.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr int kRows = 13;
constexpr int kCols = 20;

std::unique_ptr<GameLogic> fullBoardLogic() {
    engine::Log::setEnabled(false);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quorvel-bench-board-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "res");
    std::ofstream(root / "res" / "configClassic.json") << "{\"row\":13,\"col\":20,\"time\":300}";
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(root.string());
    files->purgeCachedEntries();
    RandomSource::getInstance().seed(17);
    auto logic = GameLogic::create();
    std::filesystem::remove_all(root);
    logic->initLogic(0);
    return logic;
}

int pairCount(GameLogic& logic, const std::vector<int>& cells) {
    logic.restoreBoard(kRows, kCols, cells);
    int count = 0;
    for (int a = 0; a < kRows * kCols; ++a)
        for (int b = a + 1; b < kRows * kCols; ++b) count += cells[a] >= 1 && !logic.findPath(a, b).empty();
    return count;
}

// A full board on which no pair can be matched: the pictures of a deal are exchanged at
// random, an exchange kept when it joins no more pairs, until none is left.
std::vector<int> deadFullBoard(GameLogic& logic) {
    logic.newGame();
    std::vector<int> cells = *logic.getBoard();
    std::vector<int> inner;
    for (int id = 0; id < kRows * kCols; ++id)
        if (cells[id] >= 1) inner.push_back(id);
    std::mt19937 random(23);
    int pairs = pairCount(logic, cells);
    while (pairs > 0) {
        std::vector<int> next = cells;
        std::swap(next[inner[random() % inner.size()]], next[inner[random() % inner.size()]]);
        const int count = pairCount(logic, next);
        if (count <= pairs) {
            cells = std::move(next);
            pairs = count;
        }
    }
    return cells;
}

void BM_HintOnDeadFullBoard(benchmark::State& state) {
    auto logic = fullBoardLogic();
    const std::vector<int> cells = deadFullBoard(*logic);
    logic->restoreBoard(kRows, kCols, cells);
    for (auto _ : state) benchmark::DoNotOptimize(logic->hint());
}
BENCHMARK(BM_HintOnDeadFullBoard)->Unit(benchmark::kMicrosecond);

void BM_NewGameFullBoard(benchmark::State& state) {
    auto logic = fullBoardLogic();
    for (auto _ : state) logic->newGame();
}
BENCHMARK(BM_NewGameFullBoard)->Unit(benchmark::kMicrosecond);

// No deal can ever give a pair when every picture is on the board once: all 1000 deals are made.
void BM_RandomBoardThousandDeals(benchmark::State& state) {
    auto logic = fullBoardLogic();
    logic->newGame();
    std::vector<int> cells = *logic->getBoard();
    int picture = 0;
    for (int& cell : cells)
        if (cell >= 1) cell = ++picture;
    logic->restoreBoard(kRows, kCols, cells);
    for (auto _ : state) logic->randomBoard();
}
BENCHMARK(BM_RandomBoardThousandDeals)->Unit(benchmark::kMillisecond);

// The bound for the worst case with pairs of pictures on the board: 1000 times a deal followed
// by the hint search of a board without a pair.
void BM_ThousandDealsWithWorstHints(benchmark::State& state) {
    auto logic = fullBoardLogic();
    const std::vector<int> dead = deadFullBoard(*logic);
    for (auto _ : state) {
        for (int deal = 0; deal < GameLogic::kMaxDeals; ++deal) {
            logic->restoreBoard(kRows, kCols, dead);
            logic->randomByPos();
            logic->restoreBoard(kRows, kCols, dead);
            benchmark::DoNotOptimize(logic->hint());
        }
    }
}
BENCHMARK(BM_ThousandDealsWithWorstHints)->Unit(benchmark::kMillisecond);

// One pair removed from the middle of a full board and the board shifted, for each kind.
void BM_MoveFullBoard(benchmark::State& state) {
    auto logic = fullBoardLogic();
    logic->newGame();
    const std::vector<int> cells = *logic->getBoard();
    const int a = 6 * kCols + 9;
    const int b = 7 * kCols + 11;
    logic->setLevel(static_cast<int>(state.range(0)) + 1);
    for (auto _ : state) {
        logic->restoreBoard(kRows, kCols, cells);
        logic->setChosenCells({a, b});
        logic->move();
        benchmark::DoNotOptimize(logic->getBoard()->data());
    }
}
BENCHMARK(BM_MoveFullBoard)->DenseRange(0, GameLogic::kShiftKinds - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
