#include <malloc.h>

#include <iostream>

#include "CommandLine.h"
#include "DesktopApp.h"

int main(int argc, char** argv) {
    // Large buffers (frames from the server, decoded pictures) are mapped and unmapped on their
    // own; otherwise each network worker's heap keeps the largest it has freed, several times over.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    CommandLine commandLine;
    DesktopOptions options;
    const CommandLine::Result parsed = commandLine.parse(argc, argv, options, std::cout, std::cerr);
    if (parsed.next == CommandLine::Next::Exit) return parsed.exitCode;

    DesktopApp app(options);
    // Set-up errors are not mistakes in the command line: one line, and no pointer to --help.
    if (const engine::Result<> configured = app.configure(); !configured) {
        std::cerr << "quorvel: " << configured.error() << std::endl;
        return DesktopApp::kSetUpError;
    }
    const int status = app.run();
    if (status != 0)
        std::cerr << "quorvel: " << (app.failure().empty() ? "the run failed" : app.failure()) << std::endl;
    return status;
}
