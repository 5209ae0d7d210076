// A deal that can be cleared: the random deal and its proof, or the planned deal, as a new game
// and every re-deal make it, for both ends of the configured board sizes and every shift.
// Each run deals 1000 times; worst_ms is the slowest of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Game/Logic/GameLogic.h"
#include "Game/Logic/RandomSource.h"
#include "engine/base/Log.h"

namespace {

void BM_ClearableDeal(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int cols = static_cast<int>(state.range(1));
    const int kind = static_cast<int>(state.range(2));
    engine::Log::setEnabled(false);
    RandomSource::getInstance().seed(static_cast<uint64_t>(kind) + 1);
    GameLogic logic;
    logic.setLevel(kind + 1);
    const std::vector<int> fresh = GameLogic::newBoardLayout(rows, cols);
    double worst = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        logic.restoreBoard(rows, cols, fresh);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        logic.randomBoard();
        const auto end = std::chrono::steady_clock::now();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(end - start).count());
        benchmark::DoNotOptimize(logic.getDealSolution().data());
    }
    state.counters["worst_ms"] = worst;
}

void dealCases(benchmark::internal::Benchmark* bench) {
    for (auto [rows, cols] : {std::pair{9, 12}, {13, 20}})
        for (int kind = 0; kind < GameLogic::kShiftKinds; ++kind) bench->Args({rows, cols, kind});
}

BENCHMARK(BM_ClearableDeal)->Apply(dealCases)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
