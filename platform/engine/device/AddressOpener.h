#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Opens an address (web page, store page, mail) with the system's opener, `xdg-open`.
// The address is handed over as one argument of a spawned process, never through a shell,
// so nothing in it can run a command.
class AddressOpener {
public:
    // Starts a program from its argument list (arguments[0] is looked up on PATH) and reports
    // whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    // False for an empty address, for one that the opener would read as an option (leading
    // '-'), and when the opener could not be started.
    static bool open(const std::string& address);

    // Tests install a recorder here; an empty launcher restores the real one.
    static void setLauncher(Launcher launcher);

    // The real launcher: posix_spawnp without a shell. False when the program cannot start or
    // exits with a failure within a second; a program still running then is reaped in the
    // background. What the program prints goes to the log, line by line, never to the terminal.
    static bool spawnDetached(const std::vector<std::string>& arguments);
};

}  // namespace engine
