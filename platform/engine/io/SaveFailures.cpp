/*
 * Remembers the first failed save until a reset and passes it to the listeners, both those present
 * at the time and those added later. All of it sits in one static object without a lock.
 */
#include "engine/io/SaveFailures.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <utility>

namespace engine {
namespace {
struct State {
    std::optional<SaveFailures::Failure> first;
    std::map<int, SaveFailures::Listener> listeners;
    int nextId = 1;
};

State& state() {
    static State instance;
    return instance;
}

// lstat examines the link itself, where stat would follow it. A path that cannot be examined
// counts as no link.
bool isLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}
}  // namespace

SaveFailures::Reason SaveFailures::reasonOf(const std::string& path, int errorNumber) {
    // The atomic write refuses to replace a link (a dotfile manager's) rather than follow it.
    if (isLink(path)) return Reason::IsLink;
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return Reason::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS: return Reason::NoPermission;
        default: return Reason::Other;
    }
}

void SaveFailures::report(const std::string& path, int errorNumber) {
    State& s = state();
    if (s.first) return;
    // Stored before the calls, so a listener added from inside one is told by addListener, and the
    // copied list does not tell it again.
    s.first = Failure{reasonOf(path, errorNumber), path, errorNumber};
    // A copy: a listener may add or remove listeners.
    const auto listeners = s.listeners;
    for (const auto& [id, listener] : listeners) listener(*s.first);
}

int SaveFailures::addListener(Listener listener) {
    State& s = state();
    // Numbers are not reused until reset() starts again at 1.
    const int id = s.nextId++;
    s.listeners[id] = listener;
    if (s.first) listener(*s.first);
    return id;
}

void SaveFailures::removeListener(int id) { state().listeners.erase(id); }

bool SaveFailures::anyReported() { return state().first.has_value(); }

void SaveFailures::reset() { state() = State{}; }

}  // namespace engine
