#pragma once
#include <sys/types.h>

#include <string>

// What a child process that has not done what a test waits for is doing: whether it has ended
// (and how), or, while it runs, where each of its threads waits (the kernel's view, and a
// backtrace of every thread where gdb is installed). For a test's failure message.
class WaitingProcess {
public:
    explicit WaitingProcess(pid_t pid) : m_pid(pid) {}
    // Reaps the child when it has ended; `ended()` then tells, and it must not be waited for again.
    std::string describe();
    bool ended() const { return m_ended; }

private:
    std::string threads() const;
    std::string backtrace() const;

    pid_t m_pid;
    bool m_ended = false;
};
