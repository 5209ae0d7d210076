/*
 * Turns an acceptable address into the argument list {"xdg-open", address} and hands it to the
 * installed launcher or, without one, to spawnDetached. spawnDetached polls for the program's exit
 * status for up to a second and leaves a longer-running one to a background thread. The launcher
 * slot is shared between threads, so it is read and written under g_launcherMutex.
 */
#include "engine/device/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {
namespace {
std::mutex g_launcherMutex;
constexpr auto kVerdictWait = std::chrono::milliseconds(1000);

AddressOpener::Launcher& launcherSlot() {
    static AddressOpener::Launcher launcher;
    return launcher;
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
    Launcher launcher;
    {
        // The launcher is copied out and called without the lock: one that calls setLauncher would
        // otherwise deadlock, and a slow one would hold up other callers.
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
    // posix_spawnp takes non-const char pointers, so argv points into these copies; they must stay
    // unchanged until it returns.
    std::vector<std::string> copies(arguments);
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        ENGINE_LOG("cannot start %s: %s", argv[0], std::strerror(error));
        return false;
    }
    // The opener reports an address nothing handles at once; one still running after the wait
    // has handed the address to a program that took it.
    const auto deadline = std::chrono::steady_clock::now() + kVerdictWait;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs. Only a normal exit with status 0 is a
        // success; death by a signal is not.
        if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // An exited child stays a zombie until it is waited for, so this thread blocks until then.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

}  // namespace engine
