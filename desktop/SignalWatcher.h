#pragma once
#include <atomic>

// The one owner of the signals that end a run. Ctrl-C (SIGINT), SIGTERM, SIGHUP and SIGQUIT
// only set a flag that the frame loop reads, so the run ends the usual way: the player data is
// saved whole and the status is 0. SIGPIPE and SIGXFSZ are ignored, so a write to a closed peer
// or past the file-size limit (ulimit -f) fails with an error instead of ending the program.
//
// Nothing else installs handlers for these: the network client's signal set holds none of them
// and the window library leaves a handler it finds in place. A second signal while the first
// is still being handled ends the program at once.
class SignalWatcher {
public:
    static void install();
    static bool stopRequested() { return s_signal.load() != 0; }
    static int lastSignal() { return s_signal.load(); }
    // True when every watched signal has this watcher's handler and SIGPIPE and SIGXFSZ are ignored.
    static bool ownsSignals();

    // The signal handler's work; only the installed handler calls it.
    static void handle(int signal);

private:
    static inline std::atomic<int> s_signal{0};
};
