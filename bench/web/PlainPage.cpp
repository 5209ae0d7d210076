// The yardstick of the web benchmarks: a plain SDL page built as the game is (the same compiler,
// libraries and settings) that draws copies of one picture, which SDL batches into one draw.
//   ?pictures=N   draws N copies of the picture in a 20-column grid (default 1)
//   window.plainPictures = [[x, y, width, height], ...]   (set before the page loads) draws one
//                 copy at each of these places instead, in canvas pixels: as many pictures, of
//                 the same sizes, as a frame of the game
#include <SDL.h>
#include <SDL_image.h>
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <cstdio>
#include <vector>

namespace {
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_picture = nullptr;
std::vector<SDL_Rect> g_places;
bool g_shown = false;

void draw() {
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    for (const SDL_Rect& place : g_places) SDL_RenderCopy(g_renderer, g_picture, nullptr, &place);
    SDL_RenderPresent(g_renderer);
}

static_assert(sizeof(SDL_Rect) == 4 * sizeof(int), "the page writes places as four whole numbers");

// The places the page was given, or a grid of ?pictures=N.
std::vector<SDL_Rect> places() {
    const int given = EM_ASM_INT({ return Array.isArray(window.plainPictures) ? window.plainPictures.length : -1; });
    std::vector<SDL_Rect> result;
    if (given >= 0) {
        result.resize(static_cast<size_t>(given));
        EM_ASM(
            {
                window.plainPictures.forEach(function(place, i) {
                    for (var k = 0; k < 4; k++) HEAP32[($0 >> 2) + i * 4 + k] = place[k];
                });
            },
            result.data());
        return result;
    }
    const int pictures = EM_ASM_INT({ return +(new URLSearchParams(location.search).get("pictures") || 1); });
    for (int i = 0; i < pictures; ++i) result.push_back({40 + (i % 20) * 60, 20 + (i / 20) * 52, 56, 56});
    return result;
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
    g_places = places();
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
