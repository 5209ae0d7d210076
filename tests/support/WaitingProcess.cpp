/*
 * Turns the state of a child process into text. describe() asks once, without blocking, whether
 * the child has ended and remembers it if so; otherwise it joins what /proc tells of each thread
 * with a gdb backtrace.
 */
#include "WaitingProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandOutput.h"

namespace {
// Gives an empty string when the file cannot be opened, so a thread that ends meanwhile only
// leaves gaps in the report.
std::string firstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}
}  // namespace

std::string WaitingProcess::describe() {
    // A reaped pid may be given to another process, so it is not asked about again; later calls no
    // longer tell the status.
    if (m_pid <= 0 || m_ended) return "the program has ended";
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_ended = true;
        std::ostringstream out;
        if (WIFEXITED(status))
            out << "the program ended with status " << WEXITSTATUS(status);
        else
            out << "the program was ended by signal " << WTERMSIG(status);
        return out.str();
    }
    return "the program still runs; its threads:\n" + threads() + backtrace();
}

// Each thread's name, state, the kernel function it sleeps in and its system call (number and
// arguments, as /proc shows them).
std::string WaitingProcess::threads() const {
    std::ostringstream out;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(m_pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        const auto& at = task.path();
        std::string state = firstLine(at / "stat");
        // The name in parentheses may itself hold spaces or a parenthesis, so the last one is
        // sought: "12 (a) b) S 1" gives S.
        if (const auto close = state.rfind(')'); close != std::string::npos) state = state.substr(close + 2, 1);
        out << "  " << at.filename().string() << " " << firstLine(at / "comm") << " state " << state << ", in "
            << firstLine(at / "wchan") << ", system call " << firstLine(at / "syscall") << "\n";
    }
    return out.str();
}

std::string WaitingProcess::backtrace() const {
    if (std::system("command -v gdb >/dev/null 2>&1") != 0) return "(no gdb here for a backtrace)\n";
    // The timeout keeps a stuck gdb from hanging the test, and grep keeps only thread headings and
    // stack frames.
    return commandOutput("timeout 120 gdb -p " + std::to_string(m_pid) +
                         " -batch -nx -ex 'set pagination off' -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)'");
}
