// The plain SDL program the windowed benchmarks measure the game against: it opens a window,
// draws the board of PlainBoard into it and presents it, then
//   (nothing)   exits after that first present (start-up);
//   --redraw    draws and presents the whole board again 60 times a second;
//   --rest      only handles its events 60 times a second, as a program at rest does;
// for --seconds S (default: until it is closed or sent SIGTERM).
//   bench_plain_sdl_window [--framebuffer native|default] [--size WxH] [--redraw | --rest] [--seconds S]
// "native" draws with SDL's software renderer straight into the window's own framebuffer (X's
// shared memory), "default" leaves every choice to SDL (OpenGL where there is any).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PlainBoard.h"

namespace {

struct Options {
    bool nativeFramebuffer = true;
    int width = PlainBoard::kPictureWidth, height = PlainBoard::kPictureHeight;
    enum { Once, Redraw, Rest } mode = Once;
    double seconds = 0;  // 0: until closed
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--framebuffer" && hasValue) {
            const std::string value = argv[++i];
            if (value != "native" && value != "default") return false;
            options.nativeFramebuffer = value == "native";
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
        } else if (arg == "--redraw") {
            options.mode = Options::Redraw;
        } else if (arg == "--rest") {
            options.mode = Options::Rest;
        } else if (arg == "--seconds" && hasValue) {
            options.seconds = std::atof(argv[++i]);
        } else {
            return false;
        }
    }
    return options.width > 0 && options.height > 0;
}

// Handles the events that arrived; false once the window was closed.
bool handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) return false;
    return true;
}

void run(const Options& options, SDL_Renderer* renderer, PlainBoard& board) {
    const Uint64 start = SDL_GetTicks64();
    const auto deadlinePassed = [&] { return options.seconds > 0 && SDL_GetTicks64() - start >= options.seconds * 1000; };
    for (Uint64 frame = 1; handleEvents() && !deadlinePassed(); ++frame) {
        if (options.mode == Options::Redraw) {
            board.draw();
            SDL_RenderPresent(renderer);
        }
        const Uint64 due = start + frame * 1000 / 60;
        const Uint64 now = SDL_GetTicks64();
        if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--framebuffer native|default] [--size WxH] [--redraw | --rest] [--seconds S]\n",
                     argv[0]);
        return 2;
    }
    if (options.nativeFramebuffer) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    {
        PlainBoard board(renderer);
        board.draw();
        SDL_RenderPresent(renderer);
        if (options.mode != Options::Once) run(options, renderer, board);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
