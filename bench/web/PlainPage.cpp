// The yardstick of the web benchmarks: a plain SDL page built as the game is (the same compiler,
// libraries and settings) that draws one picture, or as many as a full board has pieces.
//   ?pictures=N   draws N copies of the picture in a 20-column grid (default 1)
#include <SDL.h>
#include <SDL_image.h>
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <cstdio>

namespace {
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_picture = nullptr;
int g_pictures = 1;
bool g_shown = false;

void draw() {
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    for (int i = 0; i < g_pictures; ++i) {
        const SDL_Rect place{40 + (i % 20) * 60, 20 + (i / 20) * 52, 56, 56};
        SDL_RenderCopy(g_renderer, g_picture, nullptr, &place);
    }
    SDL_RenderPresent(g_renderer);
}

void frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    if (g_shown) return;
    draw();
    g_shown = true;
    EM_ASM({ performance.mark("quorvel-first-frame"); });
}
}  // namespace

// Draws `frames` frames at once, each finished by WebGL; the milliseconds they took together.
extern "C" EMSCRIPTEN_KEEPALIVE double plain_frame_cost(int frames) {
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        draw();
        glFinish();
    }
    return emscripten_get_now() - start;
}

int main() {
    g_pictures = EM_ASM_INT({ return +(new URLSearchParams(location.search).get("pictures") || 1); });
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    g_window = SDL_CreateWindow("plain", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    g_picture = IMG_LoadTexture(g_renderer, "/picture.png");
    if (!g_picture) std::printf("plain page: no picture: %s\n", IMG_GetError());
    emscripten_set_main_loop(&frame, 0, false);
    return 0;
}
