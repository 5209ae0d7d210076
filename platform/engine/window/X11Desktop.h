#pragma once
#include <optional>

struct SDL_Window;

namespace engine {

// What the X server itself knows about a window and SDL does not tell. A window on any other
// video driver gets the answers that let SDL decide.
class X11Desktop {
public:
    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Whether a window manager runs (it announces itself on the root window); true off X.
    static bool windowManagerRunning(SDL_Window* window);
    // Where the window's top-left corner is on the root window, and its size, as the server has
    // them now; SDL's own idea misses a move or resize whose event it has not read yet. None off X.
    static std::optional<Place> rootPlace(SDL_Window* window);
    // Whether OpenGL in the window could run on a graphics card, known without loading OpenGL:
    // on X only through direct rendering (DRI2, DRI3), NVIDIA's own GLX, or VirtualGL handing it
    // to a card elsewhere. True off X.
    static bool hardwareOpenGlPossible(SDL_Window* window);
};

}  // namespace engine
