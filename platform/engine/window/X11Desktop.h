#pragma once
#include <optional>

struct SDL_Window;

namespace engine {

// What the X server itself knows about a window and SDL does not tell. A window on any other
// video driver gets the answers that let SDL decide.
class X11Desktop {
public:
    struct Position {
        int x = 0, y = 0;
    };

    // Whether a window manager runs (it announces itself on the root window); true off X.
    static bool windowManagerRunning(SDL_Window* window);
    // Where the window's top-left corner is on the root window; SDL's own idea can miss a move
    // made from outside the program. None off X.
    static std::optional<Position> rootPosition(SDL_Window* window);
};

}  // namespace engine
