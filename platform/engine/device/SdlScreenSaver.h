#pragma once

namespace engine {

// The keep-screen-on switch of an SDL desktop: keeping the screen on holds off the screen saver.
class SdlScreenSaver {
public:
    SdlScreenSaver() = delete;

    // Makes SDL's screen-saver switch the backend of Device::setKeepScreenOn.
    static void install();
};

}  // namespace engine
