#pragma once
#include <string>

// The stored progress of one game mode. -1 in level, hint or refresh: nothing stored yet.
class UserData {
public:
    // Takes every member of the record text that is an integer; anything else changes nothing.
    // False when the text is no sound record; its first fault goes to problem unless one is there.
    bool parseJson(const std::string& text, std::string* problem = nullptr);
    // {"level":..,"hint":..,"refresh":..,"score":..}, compact.
    std::string toJson() const;

    int level = -1;
    int hint = -1;
    int refresh = -1;
    int score = 0;
};
