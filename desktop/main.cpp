#include <iostream>

#include "CommandLine.h"
#include "DesktopApp.h"

int main(int argc, char** argv) {
    CommandLine commandLine;
    DesktopOptions options;
    const CommandLine::Result parsed = commandLine.parse(argc, argv, options, std::cout, std::cerr);
    if (parsed.next == CommandLine::Next::Exit) return parsed.exitCode;

    DesktopApp app(options);
    if (const std::string error = app.configure(); !error.empty()) {
        if (!app.windowUnavailable()) return commandLine.fail(error, std::cerr).exitCode;
        std::cerr << error << "\n";
        return 1;
    }
    return app.run();
}
