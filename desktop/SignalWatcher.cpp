#include "SignalWatcher.h"

#include <csignal>

namespace {
constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// A write to a closed peer, or past the file-size limit, fails with an error the writer handles.
constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};

extern "C" void onSignal(int signal) { SignalWatcher::handle(signal); }

void installFor(int signal) {
    struct sigaction ours {};
    ours.sa_handler = onSignal;
    ours.sa_flags = SA_RESTART;
    sigemptyset(&ours.sa_mask);
    sigaction(signal, &ours, nullptr);
}

void ignore(int signal) {
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    sigaction(signal, &ignored, nullptr);
}

bool handledBy(int signal, void (*handler)(int)) {
    struct sigaction current {};
    // With SA_SIGINFO set the other handler field is in use, so sa_handler would not be
    // meaningful.
    return sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
           current.sa_handler == handler;
}
}  // namespace

void SignalWatcher::handle(int signal) {
    int expected = 0;
    // The exchange succeeds only while the stored value is 0, so the first signal's number is
    // kept.
    if (!s_signal.compare_exchange_strong(expected, signal)) {
        // Asked twice: the run is not ending by itself, so end the program.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

void SignalWatcher::install() {
    for (int signal : kWatched) installFor(signal);
    for (int signal : kIgnored) ignore(signal);
}

bool SignalWatcher::ownsSignals() {
    for (int signal : kWatched)
        if (!handledBy(signal, onSignal)) return false;
    for (int signal : kIgnored)
        if (!handledBy(signal, SIG_IGN)) return false;
    return true;
}
