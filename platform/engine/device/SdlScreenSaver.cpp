/*
 * Inverts the switch for SDL: true disables the screen saver, false enables it again.
 */
#include "engine/device/SdlScreenSaver.h"

#include <SDL.h>

#include "engine/device/Device.h"

namespace engine {

void SdlScreenSaver::install() {
    Device::setKeepScreenOnBackend([](bool on) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
}

}  // namespace engine
