#pragma once
#include <string>

// The texts the screens show, in the player's language. A key missing from that language falls
// back to the English file and then to the English text given here, so a key name never reaches
// the screen. Numbers are grouped by thousands the way the language writes them.
class ScreenText {
public:
    ScreenText() = delete;

    static std::string get(const std::string& key, const std::string& english);
    // "1,960" in English, "1.960" in Vietnamese.
    static std::string number(long long value);
    static bool isVietnamese();
};
