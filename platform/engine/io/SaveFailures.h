#pragma once
#include <functional>
#include <string>

namespace engine {

// Where the stores of what the player would miss (the settings store, the records, the
// leaderboard) report a save that did not reach the disk. The first failure of a run is told to
// every listener (the terminal, the screen) once; the stores go on trying at every save.
// Main thread only.
class SaveFailures {
public:
    enum class Reason { DiskFull, IsLink, NoPermission, Other };
    struct Failure {
        Reason reason = Reason::Other;
        std::string path;
        int errorNumber = 0;
    };
    using Listener = std::function<void(const Failure& failure)>;

    // errorNumber: errno as the failed write left it.
    static void report(const std::string& path, int errorNumber);
    static Reason reasonOf(const std::string& path, int errorNumber);
    // Told of the run's first failure, also of one that happened before it was added. Returns
    // a number for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);
    static bool anyReported();
    // Forgets the failures and the listeners (tests).
    static void reset();
};

}  // namespace engine
