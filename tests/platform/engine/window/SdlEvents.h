#pragma once
#include <SDL2/SDL.h>

// The SDL events a person causes, as a window reads them from SDL's queue.
namespace quorvel::test {

// `which` SDL_TOUCH_MOUSEID: the mouse events SDL makes from a finger on a touch screen.
inline SDL_Event mouseEvent(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

inline SDL_Event keyEvent(Uint32 type, SDL_Keycode code, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

inline SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

}  // namespace quorvel::test
