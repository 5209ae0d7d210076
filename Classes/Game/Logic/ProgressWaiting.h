#pragma once
#include <rapidjson/document.h>

#include <functional>
#include <vector>

#include "Engine/User/UserData.h"

// Records that follow from a game's save (its statistics, its place in the score table) are written
// ahead of the progress that save stores, each marked as waiting for that progress, and marked kept
// once the progress is stored. A run that dies in between leaves the marks; the next start keeps
// a waiting record only when the stored progress is the one it led to, so no end of a run leaves
// the records and the progress apart.
class ProgressWaiting {
public:
    // The progress stored now for a mode (0 classic, 1 level), timed or relaxed.
    using StoredProgress = std::function<UserData(int mode, bool relaxed)>;

    // A waiting record's mode and kind, and the progress it leads to.
    struct Mark {
        int mode = 0;
        bool relaxed = false;
        UserData progress;
    };

    // Which waiting records (in the order written) a start keeps: of each mode and kind, every
    // one up to the last whose progress is stored now. Without storedProgress nothing is stored.
    static std::vector<bool> keptAtStart(const std::vector<Mark>& marks, const StoredProgress& storedProgress);

    // The progress a record waits for, as written beside it: {"level","hint","refresh","score"}.
    static rapidjson::Value write(const UserData& progress, rapidjson::Document::AllocatorType& allocator);
    // False when a member is missing or not a whole number.
    static bool read(const rapidjson::Value& object, UserData& progress);
};
