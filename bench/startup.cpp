// Time to the first picture: from starting a program to the end of its first present, for the
// game beside a plain SDL window in the same run (under xvfb-run, or on a desktop):
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench_startup
// Each iteration starts the plain program (bench/plain/plain_sdl_window.cpp) and then the game,
// each with the probe preloaded (bench/plain/first_present_probe.cpp), and stops each once it
// has presented its first frame. "first_run" gives the game a fresh folder every time (no
// player data, no saved window, nothing cached), as on a new machine; "warm" keeps one folder
// over the runs. Counters are medians over the iterations: plain_ms and game_ms to the first
// present, ratio = game_ms / plain_ms, and the shared objects each had loaded by then.
// QUORVEL_EXE=path measures another build of the game.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kReportDescriptor = 63;  // where the probe writes, in the started program
constexpr int kReportTimeoutMs = 20000;

struct FirstPresent {
    double milliseconds = 0;
    int sharedObjects = 0;
};

fs::path programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

std::vector<std::string> environmentWithProbe(long long start) {
    std::vector<std::string> environment;
    std::string preload = (programFolder() / "bench_first_present_probe.so").string();
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("LD_PRELOAD=", 0) == 0)
            preload.append(":").append(variable, 11);
        else
            environment.push_back(variable);
    }
    environment.push_back("LD_PRELOAD=" + preload);
    environment.push_back("QUORVEL_FIRST_PRESENT_FD=" + std::to_string(kReportDescriptor));
    environment.push_back("QUORVEL_FIRST_PRESENT_START=" + std::to_string(start));
    return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::optional<FirstPresent> readReport(int descriptor) {
    std::string line;
    char buffer[64];
    pollfd wait{descriptor, POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&wait, 1, kReportTimeoutMs) == 1) {
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<size_t>(got));
    }
    long long nanoseconds = 0;
    FirstPresent result;
    if (std::sscanf(line.c_str(), "%lld %d", &nanoseconds, &result.sharedObjects) != 2) return std::nullopt;
    result.milliseconds = nanoseconds / 1e6;
    return result;
}

// Starts the program, waits for its first present and stops it (SIGTERM, then waits for it).
std::optional<FirstPresent> firstPresentOf(std::vector<std::string> arguments) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], kReportDescriptor);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> environment = environmentWithProbe(monotonicNanoseconds());
    std::vector<char*> argv = pointersTo(arguments), envp = pointersTo(environment);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    std::optional<FirstPresent> result = spawned == 0 ? readReport(report[0]) : std::nullopt;
    close(report[0]);
    if (spawned == 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    return result;
}

std::vector<std::string> plainProgram(const char* framebuffer) {
    return {(programFolder() / "bench_plain_sdl_window").string(), "--framebuffer", framebuffer};
}

// QUORVEL_EXE names another build of the game to measure (one from before a change, say).
std::string gameProgram() {
    const char* other = std::getenv("QUORVEL_EXE");
    return other && *other ? fs::absolute(other).string() : (programFolder() / "quorvel").string();
}

std::vector<std::string> game(const fs::path& folder) {
    return {gameProgram(), "--writable-path", folder.string(), "--no-ads", "--quiet"};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The plain program through the window's own framebuffer, then the game, every iteration.
void GameBesidePlainWindow(benchmark::State& state, bool freshFolder) {
    TempDir kept;
    if (!freshFolder && !firstPresentOf(game(kept.path()))) {
        state.SkipWithError("the game showed nothing (run under xvfb-run)");
        return;
    }
    std::vector<double> plain, played, plainObjects, gameObjects;
    for (auto _ : state) {
        const auto reference = firstPresentOf(plainProgram("native"));
        std::optional<TempDir> fresh;
        if (freshFolder) fresh.emplace();
        const auto measured = firstPresentOf(game(freshFolder ? fresh->path() : kept.path()));
        if (!reference || !measured) {
            state.SkipWithError("a program showed nothing (run under xvfb-run)");
            return;
        }
        state.SetIterationTime(measured->milliseconds / 1000);
        plain.push_back(reference->milliseconds);
        played.push_back(measured->milliseconds);
        plainObjects.push_back(reference->sharedObjects);
        gameObjects.push_back(measured->sharedObjects);
    }
    state.counters["plain_ms"] = median(plain);
    state.counters["game_ms"] = median(played);
    state.counters["ratio"] = median(played) / median(plain);
    state.counters["plain_objects"] = median(plainObjects);
    state.counters["game_objects"] = median(gameObjects);
}

// The plain program with SDL's own choices (OpenGL where there is any), for scale.
void PlainWindowDefaults(benchmark::State& state) {
    std::vector<double> times, objects;
    for (auto _ : state) {
        const auto measured = firstPresentOf(plainProgram("default"));
        if (!measured) {
            state.SkipWithError("the plain program showed nothing (run under xvfb-run)");
            return;
        }
        state.SetIterationTime(measured->milliseconds / 1000);
        times.push_back(measured->milliseconds);
        objects.push_back(measured->sharedObjects);
    }
    state.counters["plain_ms"] = median(times);
    state.counters["plain_objects"] = median(objects);
}

void registerAll() {
    for (const bool fresh : {true, false})
        benchmark::RegisterBenchmark(fresh ? "FirstPresent/game_first_run_beside_plain_native"
                                           : "FirstPresent/game_warm_beside_plain_native",
                                     [fresh](benchmark::State& state) { GameBesidePlainWindow(state, fresh); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(15);
    benchmark::RegisterBenchmark("FirstPresent/plain_sdl_defaults", PlainWindowDefaults)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);
}

const bool registered = (registerAll(), true);

}  // namespace
