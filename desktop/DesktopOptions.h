#pragma once
#include <cstdint>
#include <optional>
#include <string>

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
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string serverHost;
    std::string serverPort;
    bool autoplay = false;
    bool noAds = false;
    // The labelled ad stand-ins; without it no advertisement is ever available.
    bool ads = false;
};
