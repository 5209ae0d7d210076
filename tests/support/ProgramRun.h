#pragma once
#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

// The game program run to its end as a child process, its output collected, under limits a
// fault test chooses.
struct ProgramRun {
    struct Limits {
        // RLIMIT_FSIZE: writes past it fail (EFBIG) as on a full disk.
        std::optional<rlim_t> fileSize;
        // Run as the unprivileged user "nobody" when this process is root.
        bool unprivileged = false;
        // Extra environment, NAME=value.
        std::vector<std::string> environment;
    };

    // Exit status, or -1 when the program ended by a signal (then `signal` says which).
    int status = -1;
    int signal = 0;
    std::string output;

    static ProgramRun run(const std::vector<std::string>& arguments, const Limits& limits);
    // Status 126: could not become unprivileged; 127: could not start the program.
    static constexpr int kCannotDropPrivileges = 126;
};
