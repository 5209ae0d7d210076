#include "DesktopLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "engine/base/Log.h"

engine::Result<> DesktopLog::setUp(const DesktopOptions& options, const std::string& stateFolder) {
    s_quiet = options.quiet;
    const bool echo = options.verbose && !options.quiet;
    engine::Log::setEcho(echo);
    engine::Log::setTraceEnabled(options.verbose);
    if (!options.logFile.empty()) {
        if (!engine::Log::setFile(options.logFile))
            return engine::Failure{"cannot open the log file '" + options.logFile + "': " + std::strerror(errno)};
        engine::Log::setEnabled(true);
        return {};
    }
    engine::Log::closeFile();
    const std::string path =
        stateFolder.empty() ? std::string() : (std::filesystem::path(stateFolder) / kFileName).string();
    if (!path.empty() && engine::Log::setFile(path, kCapBytes)) {
        engine::Log::setEnabled(true);
        return {};
    }
    // Without a file the log can only go to the terminal, which --verbose alone asks for.
    engine::Log::setEnabled(echo);
    tell(path.empty() ? std::string("no folder for the log file: the log is off")
                      : "cannot write the log file " + path + ": " + std::strerror(errno) + "; the log is off");
    return {};
}

void DesktopLog::tell(const std::string& message) {
    ENGINE_LOG("%s", message.c_str());
    if (!s_quiet && !engine::Log::reachesTerminal()) std::cerr << "quorvel: " << message << std::endl;
}
