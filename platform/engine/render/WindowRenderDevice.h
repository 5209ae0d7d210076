#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Chooses how a window is drawn. SDL's first choice is OpenGL, with vsync where the driver
// offers it. Where that OpenGL is itself a software rasteriser (a virtual machine, a remote
// desktop, a virtual X server) SDL's own software renderer draws the same frames for a fraction
// of the CPU, into the X server's shared-memory framebuffer, which also lets a frame update only
// what changed. Where the window side has found that OpenGL cannot reach a graphics card (an X
// server without direct rendering), that is known before any OpenGL is loaded, whose libraries
// would stay resident; elsewhere OpenGL is asked for its renderer's name. SDL_RENDER_DRIVER, when
// set, decides alone.
class WindowRenderDevice {
public:
    static SDL_Renderer* create(SDL_Window* window, bool hardwareOpenGlPossible);
    // Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
    static bool isSoftwareRasteriser(const std::string& glRenderer);
    // Whether the device draws into a framebuffer that keeps its pixels between frames.
    static bool keepsFramebuffer(SDL_Renderer* device);

private:
    static SDL_Renderer* createPreferred(SDL_Window* window, bool hardwareOpenGlPossible);
    static SDL_Renderer* createSoftware(SDL_Window* window);
    static std::string glRendererOf(SDL_Renderer* device);
};

}  // namespace engine
