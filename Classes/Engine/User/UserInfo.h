#pragma once
#include <memory>
#include <string>

#include "Engine/User/UserData.h"

namespace engine {
class JsonReader;
}

// The player's switches, language and per-mode progress, kept as one JSON document in the
// key-value store. Other parts change the fields directly and call saveUserData to keep them.
class UserInfo {
public:
    static constexpr const char* kStorageKey = "user_data_quorvel";

    static std::unique_ptr<UserInfo> create();

    // Loads the stored document; whatever is absent, unparsable or wrongly typed keeps its value.
    // A damaged document is copied beside the settings (one log line) before anything is saved.
    void setLocalData();
    std::string toJson() const;
    void saveUserData();
    // Whether the last saveUserData reached the disk.
    bool lastSaveKept() const { return m_lastSaveKept; }
    // Mode 0 is classic, any other mode the level mode.
    void saveData(int mode, int level, int hint, int refresh, int score);

    int getLevel(int mode) const { return record(mode).level; }
    int getHint(int mode) const { return record(mode).hint; }
    int getRefresh(int mode) const { return record(mode).refresh; }
    int getScore(int mode) const { return record(mode).score; }

    void saveLocalDate();
    bool avaiableRateApp() const { return rated != 1; }
    void rateApp();

    int enableMusic = 1;
    int enableSound = 1;
    int languageGame = -1;
    int enableVibrate = 1;
    bool adNoticeShown = false;
    std::string localDate;
    int rated = 0;
    UserData classic;
    UserData level;

private:
    void takeSoundMembers(const engine::JsonReader& document, std::string& problem);
    void keepAside(const std::string& stored, const std::string& problem);
    UserData& record(int mode) { return mode == 0 ? classic : level; }
    const UserData& record(int mode) const { return mode == 0 ? classic : level; }

    bool m_savesHeld = false;  // the damaged stored text could not be copied
    bool m_lastSaveKept = false;
};
