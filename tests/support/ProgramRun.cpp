/*
 * Runs the program in a forked child whose output and error streams share one pipe, reads that
 * pipe to its end, then reaps the child. The limits are applied between fork and exec, so the test
 * process keeps its own environment and rights. Reading comes before waiting because a child with
 * much output would otherwise block on a full pipe.
 */
#include "ProgramRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {
constexpr uid_t kNobody = 65534;
}  // namespace

ProgramRun ProgramRun::run(const std::vector<std::string>& arguments, const Limits& limits) {
    ProgramRun result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return result;
    const std::string program = QUORVEL_BINARY_DIR "/quorvel";
    // The log on the terminal too, where the output is collected.
    std::vector<std::string> args{program, "--verbose"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        for (const std::string& entry : limits.environment) ::putenv(const_cast<char*>(entry.c_str()));
        if (limits.fileSize) {
            // SIGXFSZ keeps its default: the program itself must keep it from ending the run.
            ::signal(SIGXFSZ, SIG_DFL);
            // Soft and hard limit are both set, so an unprivileged program cannot raise it again.
            const rlimit limit{*limits.fileSize, *limits.fileSize};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The group goes first: after setuid the process would no longer have the right to change
        // it.
        if (limits.unprivileged && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(kCannotDropPrivileges);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // read reports the end only when no write end is open, which is why the parent has just closed
    // its own.
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}
