// Frames in a real window (run under xvfb-run, or on a desktop): the game screen with the full
// board against a plain SDL program drawing as much, with the same driver at the same size in
// the same run. Compare the two by their CPU time a frame (the process's, drawing threads
// included); absolute times depend on the machine and the X server. Each row also gives
// cpu_ms_per_MP, its CPU time a frame for each million output pixels, so sizes compare; the
// game's larger sizes also give per_MP_vs_1280x720, that figure over the same driver's (last) at
// 1280x720 in the same run (run both sizes in one filter).
//   xvfb-run -a -s "-screen 0 2560x1440x24" build/bench_window_frame
// Drivers: "default" is each program's own choice (SDL's is OpenGL; the game's is the software
// renderer where OpenGL is a CPU rasteriser), "opengl" and "software" are asked for by name.
// The plain program's software renderer goes through SDL's default framebuffer (an OpenGL
// texture where OpenGL is there) or, in the "NativeFramebuffer" rows, the window's own, as the
// game's does.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <map>
#include <memory>
#include <string>

#include "FullBoardGame.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/Piece.h"
#include "engine/render/SdlRenderer.h"
#include "engine/window/SdlWindow.h"
#include "PlainBoard.h"

namespace {

constexpr int kPictureWidth = PlainBoard::kPictureWidth, kPictureHeight = PlainBoard::kPictureHeight;

// SDL's choice of renderer ("" for its default) for every renderer made from now on.
void useRenderDriver(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver, SDL_HINT_OVERRIDE);
    // Frames are measured, not paced by the display.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "linear", SDL_HINT_OVERRIDE);
}

// Which renderer SDL made, as the benchmark's label.
void labelWithRenderer(benchmark::State& state, SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "?");
}

// Waits (by handling events) until the window's output has the size asked for.
bool settleSize(SDL_Window* window, SDL_Renderer* renderer, int width, int height) {
    SDL_SetWindowSize(window, width, height);
    for (int i = 0; i < 500; ++i) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (w == width && h == height) return true;
        SDL_Delay(10);
    }
    return false;
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// Measures the loop's process CPU time a frame for each million output pixels.
class CpuPerMegapixel {
public:
    CpuPerMegapixel(int width, int height) : m_megapixels(width * static_cast<double>(height) / 1e6) {}
    void start() { m_start = processCpuSeconds(); }
    // Returns the figure reported (0 without iterations).
    double report(benchmark::State& state) const {
        if (state.iterations() == 0) return 0;
        const double perFrameMs = (processCpuSeconds() - m_start) * 1000 / static_cast<double>(state.iterations());
        state.counters["cpu_ms_per_MP"] = perFrameMs / m_megapixels;
        return perFrameMs / m_megapixels;
    }

private:
    double m_megapixels;
    double m_start = 0;
};

// The plain program: clear, one full-window background, one blended copy per piece, present.
// SDL's default filtering is none; `filtered` asks for the linear filtering the game's scaled
// pictures get.
void PlainSdlReference(benchmark::State& state, const char* driver, int width, int height, bool filtered,
                       bool nativeFramebuffer) {
    useRenderDriver(driver);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, filtered ? "linear" : "nearest", SDL_HINT_OVERRIDE);
    if (nativeFramebuffer) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("reference", 0, 0, width, height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer || !settleSize(window, renderer, width, height)) {
        state.SkipWithError("no window (run under xvfb-run)");
        if (window) SDL_DestroyWindow(window);
        return;
    }
    {
        PlainBoard board(renderer);
        CpuPerMegapixel cost(width, height);
        cost.start();
        for (auto _ : state) {
            board.draw();
            SDL_RenderPresent(renderer);
        }
        cost.report(state);
    }
    labelWithRenderer(state, renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

std::unique_ptr<engine::SdlWindow> openGameWindow(const char* driver, int width, int height) {
    useRenderDriver(driver);
    engine::Result<std::unique_ptr<engine::SdlWindow>> opened =
        engine::SdlWindow::open("Quorvel", {kPictureWidth, kPictureHeight});
    if (!opened) return nullptr;
    std::unique_ptr<engine::SdlWindow> window = std::move(opened).value();
    if (window && !settleSize(window->getNativeWindow(), window->getRenderer()->getDevice(), width, height))
        window.reset();
    return window;
}

// The game with the full board, in a window of the size asked for that the director draws into;
// none (the benchmark skipped) when either does not come up.
struct WindowedFullBoard {
    FullBoardGame game;
    std::unique_ptr<engine::SdlWindow> window;

    WindowedFullBoard(benchmark::State& state, const char* driver, int width, int height)
        : window(openGameWindow(driver, width, height)) {
        if (!game.ready || !window) {
            state.SkipWithError(window ? "the full board did not come up" : "no window (run under xvfb-run)");
            window.reset();
            return;
        }
        engine::Director::getInstance()->setRenderer(window->getRenderer());
    }
    ~WindowedFullBoard() { engine::Director::getInstance()->setRenderer(nullptr); }
};

// The game screen with the full board in the window, every frame drawn and presented (a frame
// with nothing moving is skipped in play; this measures the ones that are not).
void GameScreenWindowed(benchmark::State& state, const char* driver, int width, int height) {
    WindowedFullBoard board(state, driver, width, height);
    if (!board.window) return;
    auto renderer = board.window->getRenderer();
    CpuPerMegapixel cost(width, height);
    cost.start();
    for (auto _ : state) {
        renderer->invalidate();
        engine::Director::getInstance()->drawScene();
        board.window->present();
    }
    // The last 1280x720 figure of each driver, for the larger sizes after it.
    static std::map<std::string, double> smallest;
    const double perMegapixel = cost.report(state);
    if (width == 1280 && height == 720) smallest[driver] = perMegapixel;
    else if (smallest[driver] > 0 && perMegapixel > 0) state.counters["per_MP_vs_1280x720"] = perMegapixel / smallest[driver];
    state.counters["draw_calls"] = static_cast<double>(renderer->getDrawCalls());
    state.counters["device_draws"] = static_cast<double>(renderer->getDeviceDraws());
    state.counters["masked_pixels"] = static_cast<double>(renderer->getMaskedPixels());
    labelWithRenderer(state, renderer->getDevice());
}

// The same screen left alone: frames that change nothing are neither drawn nor presented.
void GameScreenWindowedUnchanged(benchmark::State& state, const char* driver, int width, int height) {
    WindowedFullBoard board(state, driver, width, height);
    if (!board.window) return;
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->render();
    board.window->present();
    size_t presented = 0;
    for (auto _ : state) {
        director->render();
        presented += board.window->present() ? 1 : 0;
    }
    state.counters["presented"] = static_cast<double>(presented);
    director->startAnimation();
}

void registerAll() {
    struct Driver {
        const char* label;
        const char* name;
    };
    auto timed = [](benchmark::internal::Benchmark* benchmark) {
        benchmark->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(2.0);
    };
    for (const Driver driver : {Driver{"default", ""}, Driver{"opengl", "opengl"}, Driver{"software", "software"}})
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2560, 1440}}) {
            const std::string suffix =
                std::string("/") + driver.label + "/" + std::to_string(width) + "x" + std::to_string(height);
            const char* name = driver.name;
            for (bool filtered : {false, true})
                for (bool native : {false, true}) {
                    // The plain program's own choice never is the software renderer.
                    if (native && std::string(name) != "software") continue;
                    const std::string label = std::string("PlainSdlReference") + (filtered ? "Filtered" : "") +
                                              (native ? "NativeFramebuffer" : "") + suffix;
                    timed(benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
                        PlainSdlReference(state, name, width, height, filtered, native);
                    }));
                }
            timed(benchmark::RegisterBenchmark(("GameScreenWindowed" + suffix).c_str(), [=](benchmark::State& state) {
                GameScreenWindowed(state, name, width, height);
            }));
        }
    benchmark::RegisterBenchmark("GameScreenWindowedUnchanged/default/1280x720",
                                 [](benchmark::State& state) { GameScreenWindowedUnchanged(state, "", 1280, 720); })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
}

const bool registered = (registerAll(), true);

}  // namespace
