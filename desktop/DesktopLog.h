#pragma once
#include <cstdint>
#include <string>

#include "DesktopOptions.h"
#include "engine/base/Result.h"
#include "engine/io/SaveFailures.h"

// Where the log goes. By default the full log goes to a capped file in the state folder and the
// terminal shows only what a person must act on; --verbose also prints the log there (and turns on
// the trace, a line on every call of the board queries), --log names
// the file (uncapped, appended to) and --quiet keeps the terminal silent.
class DesktopLog {
public:
    static constexpr const char* kFileName = "quorvel.log";
    // The file is started anew past this size; the one before is kept as "quorvel.log.1".
    static constexpr std::uintmax_t kCapBytes = 4u * 1024 * 1024;

    // A failure when the --log file cannot be opened. A default file that cannot be opened
    // is told to the person and the run goes on without it.
    static engine::Result<> setUp(const DesktopOptions& options, const std::string& stateFolder);
    // One line for the person at the terminal (unless --quiet), also logged.
    static void tell(const std::string& message);
    // The first save of the run that fails, and why, in one line on the terminal.
    static void tellSaveFailures();
    static std::string describe(const engine::SaveFailures::Failure& failure);

private:
    static inline int s_saveFailureListener = 0;
    static inline bool s_quiet = false;
};
