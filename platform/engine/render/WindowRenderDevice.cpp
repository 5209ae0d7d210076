/*
 * Picks an SDL renderer for a window by trying candidates in order of preference. create() follows
 * a driver hint if there is one and otherwise hands over to createPreferred(), which on X11 may
 * make a renderer, read its OpenGL name and replace it with the software one. When the candidates
 * run out, the result of the last SDL_CreateRenderer() is returned as it is, so the caller may
 * receive null.
 */
#include "engine/render/WindowRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr Uint32 kWanted = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// A hint that is set but empty counts as no choice and leaves the decision to createPreferred().
bool driverAskedFor() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && *driver;
}

std::string rendererName(SDL_Renderer* device) {
    SDL_RendererInfo info{};
    return device && SDL_GetRendererInfo(device, &info) == 0 && info.name ? info.name : "";
}

bool onX11() {
    const char* video = SDL_GetCurrentVideoDriver();
    return video && std::strcmp(video, "x11") == 0;
}

// The position in SDL's own driver list, as SDL_CreateRenderer() takes it. The -1 for "not found"
// is also SDL's value for the first driver that supports the requested flags.
int softwareDriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}
}  // namespace

// Finds a known name anywhere in the string with case ignored, so "SwiftShader" matches
// "swiftshader". An empty string matches nothing and therefore counts as hardware.
bool WindowRenderDevice::isSoftwareRasteriser(const std::string& glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name :
         {"llvmpipe", "softpipe", "swrast", "swr (", "software rasterizer", "lavapipe", "swiftshader"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool WindowRenderDevice::keepsFramebuffer(SDL_Renderer* device) { return rendererName(device) == "software"; }

SDL_Renderer* WindowRenderDevice::create(SDL_Window* window, bool hardwareOpenGlPossible) {
    if (!driverAskedFor()) return createPreferred(window, hardwareOpenGlPossible);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (SDL_strcasecmp(asked, "software") == 0) return createSoftware(window);
    if (SDL_Renderer* device = SDL_CreateRenderer(window, -1, kWanted)) return device;
    // With index -1 SDL looks for a driver that supports every requested flag, so asking for vsync
    // can rule out one that works without it.
    if (SDL_Renderer* device = SDL_CreateRenderer(window, -1, kWanted & ~SDL_RENDERER_PRESENTVSYNC)) return device;
    return createSoftware(window);
}

SDL_Renderer* WindowRenderDevice::createPreferred(SDL_Window* window, bool hardwareOpenGlPossible) {
    // Only X has the shared-memory framebuffer the software renderer needs to be the cheaper one.
    const bool x11 = onX11();
    if (x11 && !hardwareOpenGlPossible) {
        if (SDL_Renderer* software = createSoftware(window)) {
            ENGINE_LOG("drawing with the software renderer: the X server offers no direct rendering");
            return software;
        }
    }
    SDL_Renderer* device = SDL_CreateRenderer(window, -1, kWanted);
    if (!device) device = SDL_CreateRenderer(window, -1, kWanted & ~SDL_RENDERER_PRESENTVSYNC);
    if (!device) return createSoftware(window);
    if (!x11) return device;
    const std::string glRenderer = glRendererOf(device);
    if (!isSoftwareRasteriser(glRenderer)) return device;
    // A window can have only one renderer at a time, so this one has to go before createSoftware()
    // tries. Its name stays usable for the log because glRenderer is a copy.
    SDL_DestroyRenderer(device);
    if (SDL_Renderer* software = createSoftware(window)) {
        ENGINE_LOG("drawing with the software renderer: OpenGL here is %s", glRenderer.c_str());
        return software;
    }
    return SDL_CreateRenderer(window, -1, kWanted & ~SDL_RENDERER_PRESENTVSYNC);
}

SDL_Renderer* WindowRenderDevice::createSoftware(SDL_Window* window) {
    // The window's own framebuffer, not one more OpenGL texture between it and the screen
    // (SDL_FRAMEBUFFER_ACCELERATION in the environment still decides).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const int index = softwareDriverIndex();
    return SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

std::string WindowRenderDevice::glRendererOf(SDL_Renderer* device) {
    const std::string name = rendererName(device);
    // The prefix also lets "opengles" and "opengles2" through. Other drivers give an empty name,
    // which createPreferred() takes as a reason to keep the device.
    if (name.rfind("opengl", 0) != 0) return "";
    // The renderer's context is current right after it is made.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace engine
