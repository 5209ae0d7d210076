#pragma once
#include <atomic>

// Ctrl-C (SIGINT) and SIGTERM end the run: the handler only sets a flag that the frame loop reads.
//
// Other parts may listen for these signals too (the network client's signal set does). They must
// not block them and must not count on being the only handler: the frame loop calls reassert()
// every frame, which puts this handler back when another one replaced it and passes each signal
// on to the handler it displaced. A second signal while the first is still being handled ends
// the program at once.
class SignalWatcher {
public:
    static void install();
    // True when the handler had been replaced and was installed again.
    static bool reassert();
    static bool stopRequested() { return s_signal.load() != 0; }
    static int lastSignal() { return s_signal.load(); }

    // The signal handler's work; only the installed handler calls it.
    static void handle(int signal, void* info, void* context);

private:
    static inline std::atomic<int> s_signal{0};
};
