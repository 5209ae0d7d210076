#include "SignalWatcher.h"

#include <csignal>

namespace {
constexpr int kWatched[] = {SIGINT, SIGTERM};

// The handlers displaced by ours, called after ours; indexed by signal number.
struct sigaction g_displaced[NSIG];

extern "C" void onSignal(int signal, siginfo_t* info, void* context);

bool isOurs(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == onSignal;
}

void installFor(int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || isOurs(current)) return;
    g_displaced[signal] = current;
    struct sigaction ours {};
    ours.sa_sigaction = onSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    sigaction(signal, &ours, nullptr);
}

void passOn(int signal, siginfo_t* info, void* context) {
    const struct sigaction& displaced = g_displaced[signal];
    if (displaced.sa_flags & SA_SIGINFO) {
        if (displaced.sa_sigaction && displaced.sa_sigaction != onSignal) displaced.sa_sigaction(signal, info, context);
    } else if (displaced.sa_handler != SIG_DFL && displaced.sa_handler != SIG_IGN && displaced.sa_handler) {
        displaced.sa_handler(signal);
    }
}

extern "C" void onSignal(int signal, siginfo_t* info, void* context) {
    SignalWatcher::handle(signal, info, context);
}
}  // namespace

void SignalWatcher::handle(int signal, void* info, void* context) {
    int expected = 0;
    if (!s_signal.compare_exchange_strong(expected, signal)) {
        // Asked twice: the run is not ending by itself, so end the program.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    passOn(signal, static_cast<siginfo_t*>(info), context);
}

void SignalWatcher::install() {
    for (int signal : kWatched) installFor(signal);
}

bool SignalWatcher::reassert() {
    bool reinstalled = false;
    for (int signal : kWatched) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && !isOurs(current)) {
            installFor(signal);
            reinstalled = true;
        }
    }
    return reinstalled;
}
