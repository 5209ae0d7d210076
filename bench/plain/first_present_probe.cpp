// Preloaded into a program (LD_PRELOAD) to tell when it first shows a picture: at the end of
// its first present it writes one line, "<nanoseconds> <shared objects>", to the file
// descriptor QUORVEL_FIRST_PRESENT_FD: the time since QUORVEL_FIRST_PRESENT_START (nanoseconds
// of CLOCK_MONOTONIC, taken by whoever started the program) and how many shared objects the
// program had loaded by then. The same probe goes into the game and into the plain program.
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

long long nowNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

int countObject(dl_phdr_info*, size_t, void* count) {
    ++*static_cast<int*>(count);
    return 0;
}

void reportFirstPresent() {
    static std::atomic<bool> reported{false};
    if (reported.exchange(true)) return;
    const char* start = std::getenv("QUORVEL_FIRST_PRESENT_START");
    const char* fd = std::getenv("QUORVEL_FIRST_PRESENT_FD");
    if (!start || !fd) return;
    const long long elapsed = nowNanoseconds() - std::atoll(start);
    int objects = 0;
    dl_iterate_phdr(countObject, &objects);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%lld %d\n", elapsed, objects);
    if (write(std::atoi(fd), line, static_cast<size_t>(length)) != length) return;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    reportFirstPresent();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = real(window);
    reportFirstPresent();
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto real = next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = real(window, rects, count);
    reportFirstPresent();
    return result;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto real = next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    real(window);
    reportFirstPresent();
}

}  // extern "C"
