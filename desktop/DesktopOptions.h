#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/PictureSize.h"

// What the command line asked for. Empty texts and unset values mean "the default".
struct DesktopOptions {
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::string resources;
    std::string writablePath;
    std::string logFile;
    bool quiet = false;
    bool verbose = false;
    std::optional<std::int64_t> seed;
    std::string screenshot;
    bool realtime = false;
    // The picture the game draws (--window), given to the view, the renderer and the window.
    engine::PictureSize picture{1280, 720};
    std::string serverHost;
    std::string serverPort;
    bool autoplay = false;
    bool noAds = false;
    // The labelled ad stand-ins; without it no advertisement is ever available.
    bool ads = false;
};
