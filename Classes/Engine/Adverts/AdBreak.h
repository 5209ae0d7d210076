#pragma once
#include <set>
#include <string>

// What a full-screen advertisement does to the game on a phone: while it covers the screen the
// application is in the background, so the game's frame loop (clocks, messages, the screen's
// per-frame work) and its sounds stand still, and everything goes on when the last one closes.
// The director keeps drawing, because the stand-in ads are drawn in the same scene.
class AdBreak {
public:
    // An ad of that name now covers the screen; a second begin of the same name counts once.
    static void begin(const std::string& name);
    // That ad has closed; the game goes on when no other ad covers it.
    static void end(const std::string& name);
    static bool isOn();

private:
    static std::set<std::string>& covering();
    // Ads still open when the game was made again (a new launch in the same process) belong
    // to the former game: they are forgotten.
    static void forgetFormerGame();
    static void toBackground();
    static void toForeground();
};
