// The pair test on dealt boards against the plain line-scan check of the same pairs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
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

// Passes over a board's pair list within one timing, so that the two clock reads weigh little
// against the pair tests.
constexpr int kRepeats = 20;

// The processor time of this thread: other programs on the machine do not count.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Pair {
    int a;
    int b;
};

// The three vectors run in parallel: joined[n] and apart[n] hold cell indices into cells[n].
// Within a pair, a is smaller than b.
struct Boards {
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<int>> cells;
    std::vector<std::vector<Pair>> joined;
    std::vector<std::vector<Pair>> apart;
};

// A classic configuration of the given size in a folder of its own, for GameLogic to read.
std::filesystem::path useBoardSize(int rows, int cols) {
    // The process id keeps two benchmark runs at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quorvel-bench-logic-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "res");
    std::ofstream(root / "res" / "configClassic.json")
        << "{\"row\":" << rows << ",\"col\":" << cols << ",\"time\":300}";
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(root.string());
    // Each size is written to the same path within a process, so entries cached for the size
    // before must be dropped.
    files->purgeCachedEntries();
    return root;
}

// Dealt boards, fullness fillPercent, and the pairs of equal pictures on them, split by
// whether they connect.
Boards dealBoards(int rows, int cols, int fillPercent) {
    engine::Log::setEnabled(false);
    const std::filesystem::path root = useBoardSize(rows, cols);
    // Both seeds are fixed, here and for the thinning below, so a given size and fill yields the
    // same boards on each run and timings can be compared.
    RandomSource::getInstance().seed(11);
    auto logic = GameLogic::create();
    std::filesystem::remove_all(root);
    logic->initLogic(0);
    std::mt19937 random(3);
    Boards boards{rows, cols, {}, {}, {}};
    for (int n = 0; n < 40; ++n) {
        logic->newGame();
        std::vector<int> cells = *logic->getBoard();
        // The draw is 0 to 99. At a fill of 100 no tile is cleared; at 50 the draws 50 to 99 clear
        // about half. Tiles go one by one, not in pairs, so a picture may be left without a
        // partner.
        for (int& cell : cells)
            if (cell >= 1 && static_cast<int>(random() % 100) >= fillPercent) cell = 0;
        // findPath searches the board held by logic, so the thinned cells must be put back before
        // the pairs are sorted.
        logic->restoreBoard(rows, cols, cells);
        std::vector<Pair> joined, apart;
        // Starting b after a lists each pair once. A 13 by 20 board has 260 cells, which makes
        // 33670 index pairs to look at.
        for (int a = 0; a < rows * cols; ++a)
            for (int b = a + 1; b < rows * cols; ++b)
                if (cells[a] >= 1 && cells[a] == cells[b])
                    (logic->findPath(a, b).empty() ? apart : joined).push_back({a, b});
        boards.cells.push_back(cells);
        boards.joined.push_back(joined);
        boards.apart.push_back(apart);
    }
    return boards;
}

// Looks only at the cells strictly between the two ends: from (2,3) to (2,6) it reads columns 4
// and 5. Neighbouring or equal ends give true. The ends must share a row or a column, because a
// slanted step could miss the target and run off the board.
bool emptyBetween(const std::vector<int>& cells, int cols, int fromRow, int fromCol, int toRow, int toCol) {
    const int dr = (toRow > fromRow) - (toRow < fromRow), dc = (toCol > fromCol) - (toCol < fromCol);
    for (int r = fromRow + dr, c = fromCol + dc; r != toRow || c != toCol; r += dr, c += dc)
        if (cells[r * cols + c] != 0) return false;
    return true;
}

// The usual check of this kind of game: some row or column carries the middle segment of a
// path of at most three straight segments, with the two ends reaching it in a straight line.
bool lineScanConnects(const std::vector<int>& cells, int rows, int cols, int a, int b) {
    // A cell index is row * cols + column, so with 20 columns index 129 is row 6, column 9.
    const int ar = a / cols, ac = a % cols, br = b / cols, bc = b % cols;
    // The two tiles themselves count as open, since a path starts and ends on them. The corners
    // need this test of their own because emptyBetween leaves out its ends.
    auto open = [&](int r, int c) { return (r == ar && c == ac) || (r == br && c == bc) || cells[r * cols + c] == 0; };
    // Tries each column c as the middle segment: along a's row to c, down or up to b's row, then
    // along it to b. With a at (2,3) and b at (5,7), c = 3 makes the first segment empty and
    // leaves a path with one bend. Two tiles in the same row are joined straight at c = ac, where
    // the first two segments are both empty.
    for (int c = 0; c < cols; ++c) {
        if (!open(ar, c) || !open(br, c)) continue;
        if (emptyBetween(cells, cols, ar, ac, ar, c) && emptyBetween(cells, cols, ar, c, br, c) &&
            emptyBetween(cells, cols, br, c, br, bc) && (c == ac || cells[ar * cols + c] == 0 || ar * cols + c == b) &&
            (c == bc || cells[br * cols + c] == 0 || br * cols + c == a))
            return true;
    }
    // The same search turned by a quarter: row r carries the middle segment, and the ends reach it
    // along their own columns. Only rows and columns of the grid are tried, so a way round the
    // outside needs empty cells at the border.
    for (int r = 0; r < rows; ++r) {
        if (!open(r, ac) || !open(r, bc)) continue;
        if (emptyBetween(cells, cols, ar, ac, r, ac) && emptyBetween(cells, cols, r, ac, r, bc) &&
            emptyBetween(cells, cols, r, bc, br, bc) && (r == ar || cells[r * cols + ac] == 0 || r * cols + ac == b) &&
            (r == br || cells[r * cols + bc] == 0 || r * cols + bc == a))
            return true;
    }
    return false;
}

// Deals each combination once and keeps it, as sorting the pairs is slow and the library may call
// a benchmark function several times. It also hands both algorithms the very same pairs. The
// unique_ptr keeps a returned reference valid when the vector grows.
const Boards& boardsFor(int rows, int cols, int fill) {
    static std::vector<std::pair<std::tuple<int, int, int>, std::unique_ptr<Boards>>> made;
    for (auto& [key, boards] : made)
        if (key == std::tuple{rows, cols, fill}) return *boards;
    made.emplace_back(std::tuple{rows, cols, fill}, std::make_unique<Boards>(dealBoards(rows, cols, fill)));
    return *made.back().second;
}

// One path finder, as in the game, warm on the board it searches: the time of the pair tests
// alone, each board's pairs run several times after the board is put in place.
template <bool kJoined>
void BM_FindPath(benchmark::State& state) {
    const Boards& boards =
        boardsFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    // The configuration folder is already removed by now; size and cells come from restoreBoard in
    // the loop.
    auto logic = GameLogic::create();
    size_t pairs = 0;
    double seconds = 0;
    size_t n = 0;
    for (auto _ : state) {
        n = (n + 1) % boards.cells.size();
        logic->restoreBoard(boards.rows, boards.cols, boards.cells[n]);
        const auto& list = kJoined ? boards.joined[n] : boards.apart[n];
        const double start = threadSeconds();
        for (int repeat = 0; repeat < kRepeats; ++repeat)
            for (const Pair& pair : list) benchmark::DoNotOptimize(logic->findPath(pair.a, pair.b));
        const double elapsed = threadSeconds() - start;
        // Only the pair tests are reported as the iteration's time, so restoreBoard stays out of
        // it. An iteration covers one board, and boards differ in their number of pairs, which is
        // why ns_per_pair is worked out as well.
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        pairs += list.size() * kRepeats;
    }
    // The lists can be empty, hence the guard against dividing by zero. As an example, 0.002
    // seconds for 10 pairs repeated 20 times is 200 tests, or 10000 ns per pair.
    state.counters["ns_per_pair"] = pairs ? seconds * 1e9 / static_cast<double>(pairs) : 0.0;
}

// Keeps the board order, repeats and clock of BM_FindPath, so the two ns_per_pair figures can be
// set side by side. It reads the stored cells directly and needs no GameLogic.
template <bool kJoined>
void BM_LineScan(benchmark::State& state) {
    const Boards& boards =
        boardsFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    size_t pairs = 0;
    double seconds = 0;
    size_t n = 0;
    for (auto _ : state) {
        n = (n + 1) % boards.cells.size();
        const auto& list = kJoined ? boards.joined[n] : boards.apart[n];
        const std::vector<int>& cells = boards.cells[n];
        const double start = threadSeconds();
        for (int repeat = 0; repeat < kRepeats; ++repeat)
            for (const Pair& pair : list)
                benchmark::DoNotOptimize(lineScanConnects(cells, boards.rows, boards.cols, pair.a, pair.b));
        const double elapsed = threadSeconds() - start;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        pairs += list.size() * kRepeats;
    }
    state.counters["ns_per_pair"] = pairs ? seconds * 1e9 / static_cast<double>(pairs) : 0.0;
}

// Two sizes by two fills give four cases for each benchmark, in the order in which the benchmarks
// read range(0) to range(2).
void boardArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"rows", "cols", "fill%"});
    for (auto [rows, cols] : {std::pair{13, 20}, std::pair{9, 12}})
        for (int fill : {100, 50}) b->Args({rows, cols, fill});
}

// UseManualTime goes with SetIterationTime: without it the library would go by its own clock,
// which also covers putting the board in place.
BENCHMARK(BM_FindPath<true>)->Name("findPath/joined")->Apply(boardArgs)->UseManualTime();
BENCHMARK(BM_LineScan<true>)->Name("lineScan/joined")->Apply(boardArgs)->UseManualTime();
BENCHMARK(BM_FindPath<false>)->Name("findPath/apart")->Apply(boardArgs)->UseManualTime();
BENCHMARK(BM_LineScan<false>)->Name("lineScan/apart")->Apply(boardArgs)->UseManualTime();

}  // namespace
