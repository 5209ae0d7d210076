/*
 * Puts questions to the X server over the connection SDL already holds. Each method first goes
 * through x11Info, and when the window is not an X11 one it returns its fallback without an X
 * call.
 */
#include "engine/window/X11Desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL checks this version before filling the struct, so it must be set first. The x11 members
    // may be read only when the subsystem is X11.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
}  // namespace

bool X11Desktop::windowManagerRunning(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return true;
    Display* display = info.info.x11.display;
    // True asks only for an existing atom; None means nothing on this server has ever named it.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &remaining, &data);
    const bool announced = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return announced;
}

std::optional<X11Desktop::Place> X11Desktop::rootPlace(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return std::nullopt;
    Display* display = info.info.x11.display;
    Place place;
    ::Window child = 0;
    XWindowAttributes attributes;
    // The window's own 0,0 is translated because the attributes give a position relative to the
    // parent, which may be a window manager's frame.
    if (!XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &place.x, &place.y,
                               &child) ||
        !XGetWindowAttributes(display, info.info.x11.window, &attributes))
        return std::nullopt;
    place.width = attributes.width;
    place.height = attributes.height;
    return place;
}

bool X11Desktop::hardwareOpenGlPossible(SDL_Window* window) {
    // Checked first, so the server's extensions do not matter under VirtualGL.
    if (const char* preload = std::getenv("LD_PRELOAD"); preload && std::strstr(preload, "vglfaker")) return true;
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return true;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
    }
    return false;
}

}  // namespace engine
