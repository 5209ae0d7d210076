// Placeholder until the real class lands.
#pragma once
#include <memory>
#include <string>

class UserInfo {
public:
    static std::unique_ptr<UserInfo> create() { return std::make_unique<UserInfo>(); }
    virtual ~UserInfo() = default;

    void setLocalData() {}
    std::string toJson() const { return {}; }
    void saveUserData() {}

    int enableMusic = 1;
    int enableSound = 1;
    // -1 until a language is chosen; 0 Vietnamese, 1 English.
    int languageGame = -1;
};
