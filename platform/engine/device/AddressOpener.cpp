/*
 * Starts the system opener for an address and judges within a second whether it worked. open()
 * rejects unusable addresses, then passes an argument list to the installed launcher or, without
 * one, to spawnDetached(). That spawns the program with its output tied to a pipe, lets a detached
 * thread turn the pipe into log lines, and polls for an early exit. The launcher is shared between
 * threads under a mutex; the calling thread can block for the whole verdict wait.
 */
#include "engine/device/AddressOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {
namespace {
// Guards the launcher slot; it is held only to copy or replace the launcher, never while one runs.
std::mutex g_launcherMutex;
constexpr auto kVerdictWait = std::chrono::milliseconds(1000);

AddressOpener::Launcher& launcherSlot() {
    static AddressOpener::Launcher launcher;
    return launcher;
}

// The program's standard input is empty and its output and errors go into one pipe.
bool redirectOutput(posix_spawn_file_actions_t& actions, int pipeWriteEnd) {
    // The actions run in the child in this order. The duplicates on standard output and error stay
    // open across exec, although the pipe's own descriptors are close-on-exec.
    return posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
           posix_spawn_file_actions_adddup2(&actions, pipeWriteEnd, STDOUT_FILENO) == 0 &&
           posix_spawn_file_actions_adddup2(&actions, pipeWriteEnd, STDERR_FILENO) == 0;
}

// Reads the pipe until every writer has closed it (programs the opener starts may keep it),
// one log line per line of output.
void logOutput(int pipeReadEnd, std::string program) {
    // The detached thread owns the read end and its own copy of the name, so it can outlive the
    // call that started it.
    std::thread([pipeReadEnd, program = std::move(program)] {
        std::string pending;
        char buffer[512];
        for (;;) {
            const ssize_t got = read(pipeReadEnd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            pending.append(buffer, static_cast<size_t>(got));
            // A read may hold several lines or part of one: "ab\ncd" logs "ab" and keeps "cd"
            // until its newline arrives.
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                ENGINE_LOG("%s: %s", program.c_str(), pending.substr(0, end).c_str());
        }
        // Output that ended without a newline is still logged.
        if (!pending.empty()) ENGINE_LOG("%s: %s", program.c_str(), pending.c_str());
        close(pipeReadEnd);
    }).detach();
}
}  // namespace

bool AddressOpener::open(const std::string& address) {
    if (address.empty()) {
        ENGINE_LOG("no address to open");
        return false;
    }
    if (address.front() == '-') {
        ENGINE_LOG("refusing to open an address that starts with '-': %s", address.c_str());
        return false;
    }
    // Working on a copy lets a launcher call setLauncher() itself without deadlocking on the
    // mutex.
    Launcher launcher;
    {
        std::lock_guard<std::mutex> lock(g_launcherMutex);
        launcher = launcherSlot();
    }
    const std::vector<std::string> arguments{"xdg-open", address};
    const bool started = launcher ? launcher(arguments) : spawnDetached(arguments);
    if (!started) ENGINE_LOG("cannot open %s", address.c_str());
    return started;
}

void AddressOpener::setLauncher(Launcher launcher) {
    std::lock_guard<std::mutex> lock(g_launcherMutex);
    launcherSlot() = std::move(launcher);
}

bool AddressOpener::spawnDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) return false;
    // argv needs writable, null-terminated strings, so it points into these copies, which must
    // stay unchanged until the spawn returns.
    std::vector<std::string> copies(arguments);
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        ENGINE_LOG("cannot start %s: %s", argv[0], std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    pid_t pid = 0;
    // ENOMEM stands in for any failure to set up the redirection, so both failures share the path
    // below.
    const int error = redirectOutput(actions, output[1])
                          ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ)
                          : ENOMEM;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the reading thread would never see the end of the
    // output.
    close(output[1]);
    if (error != 0) {
        close(output[0]);
        ENGINE_LOG("cannot start %s: %s", argv[0], std::strerror(error));
        return false;
    }
    logOutput(output[0], arguments.front());
    // The opener reports an address nothing handles at once; one still running after the wait
    // has handed the address to a program that took it.
    const auto deadline = std::chrono::steady_clock::now() + kVerdictWait;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // Only a normal exit with status 0 counts as success; death by a signal does not.
        if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child still running needs someone to wait for it, or it would remain a zombie after it
    // exits.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

}  // namespace engine
