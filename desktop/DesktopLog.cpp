/*
 * Routes the program's log and its messages to the person. setUp records the quiet flag first,
 * because tell reads it, then hooks save failures and picks a file: one named in the options must
 * open or the failure is returned, while the default one may fail and the run goes on. Save
 * failures are worded by describe and written straight to standard error, past the quiet check in
 * tell.
 */
#include "DesktopLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "engine/base/Log.h"

engine::Result<> DesktopLog::setUp(const DesktopOptions& options, const std::string& stateFolder) {
    s_quiet = options.quiet;
    // Quiet wins over verbose for the terminal, but the trace below follows verbose alone, so
    // giving both still turns the trace on without echoing it.
    const bool echo = options.verbose && !options.quiet;
    engine::Log::setEcho(echo);
    engine::Log::setTraceEnabled(options.verbose);
    tellSaveFailures();
    if (!options.logFile.empty()) {
        if (!engine::Log::setFile(options.logFile))
            return engine::Failure{"cannot open the log file '" + options.logFile + "': " + std::strerror(errno)};
        engine::Log::setEnabled(true);
        return {};
    }
    // A file opened by an earlier call must not stay in use when no default file can be opened
    // below.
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

std::string DesktopLog::describe(const engine::SaveFailures::Failure& failure) {
    using Reason = engine::SaveFailures::Reason;
    // Other leaves the switch for the system's error text; the named reasons explain themselves
    // without it.
    switch (failure.reason) {
        case Reason::DiskFull: return "the disk that holds " + failure.path + " is full";
        case Reason::IsLink: return failure.path + " is a link, which is never written through";
        case Reason::NoPermission: return "no permission to write " + failure.path;
        case Reason::Other: break;
    }
    return "cannot write " + failure.path + ": " + std::strerror(failure.errorNumber);
}

// An error the person must act on: shown even with --quiet, once per run.
void DesktopLog::tellSaveFailures() {
    // Zero means no listener yet. Removing the earlier one keeps a repeated setUp from reporting
    // each failure twice.
    if (s_saveFailureListener) engine::SaveFailures::removeListener(s_saveFailureListener);
    s_saveFailureListener = engine::SaveFailures::addListener([](const engine::SaveFailures::Failure& failure) {
        std::cerr << "quorvel: your progress cannot be saved (" << describe(failure)
                  << "); the game goes on and tries again at every save" << std::endl;
    });
}

void DesktopLog::tell(const std::string& message) {
    ENGINE_LOG("%s", message.c_str());
    // When the log already reaches the terminal, the line above has shown the message, and
    // printing it here would repeat it.
    if (!s_quiet && !engine::Log::reachesTerminal()) std::cerr << "quorvel: " << message << std::endl;
}
