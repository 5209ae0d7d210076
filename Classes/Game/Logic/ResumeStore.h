#pragma once
#include <optional>
#include <string>

#include "Engine/User/JsonFileStore.h"
#include "Game/Logic/ResumeCheck.h"
#include "Game/Logic/ResumeRecord.h"

// The game left in the middle, kept in a file of its own: written after every match and at exit,
// emptied when the game ends or is left for the menu. A damaged file is set aside.
class ResumeStore {
public:
    static constexpr const char* kFileName = "quorvel_resume.json";

    ResumeStore() : store(kFileName) {}

    // The kept game, or nothing (none kept, or the file was damaged and set aside).
    std::optional<ResumeRecord> load();
    // The kept game when it is the one `check` is made for; another is set aside.
    std::optional<ResumeRecord> loadFor(const ResumeCheck& check);
    void save(const ResumeRecord& record);
    // Nothing to resume any more.
    void clear();
    // The kept game does not belong to the game being started; it is kept aside, not lost.
    void setAside(const std::string& why);

private:
    JsonFileStore store;
    bool empty = false;
};
