// The browser's render device: SDL's WebGL renderer on the page's canvas. WebGL hands the
// canvas to the page after every frame that drew, and keeps no pixels for the next one.
#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/WindowRenderDevice.h"

namespace engine {

SDL_Renderer* WindowRenderDevice::create(SDL_Window* window, bool) {
    SDL_Renderer* device = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!device) ENGINE_LOG("cannot draw with WebGL: %s", SDL_GetError());
    return device;
}

bool WindowRenderDevice::keepsFramebuffer(SDL_Renderer*) { return false; }

}  // namespace engine
