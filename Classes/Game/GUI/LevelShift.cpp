/*
 * Turns a level number into the words for its shift: kind picks the number, describe looks the
 * text up with the English line as fallback, and banner sets the level in front.
 */
#include "Game/GUI/LevelShift.h"

#include "Engine/GUI/ScreenText.h"

namespace {
// The English texts behind the language files' SHIFT_0 … SHIFT_12.
const char* const kEnglish[LevelShift::kKinds] = {
    "pieces stay in place",
    "pieces fall down",
    "pieces rise up",
    "pieces slide right",
    "pieces slide left",
    "pieces spread out to the left and right",
    "pieces spread out up and down",
    "pieces spread out to the left and right, as on level 6",
    "pieces spread out up and down, as on level 7",
    "pieces slide down to the left",
    "pieces slide down to the right",
    "pieces slide up to the left",
    "pieces slide up to the right",
};
}  // namespace

int LevelShift::kind(int level) {
    // Level 1 gives 0, level 13 gives 12, and level 14 starts over at 0.
    const int k = (level - 1) % kKinds;
    // The remainder takes the sign of the dividend: level 0 gives -1, which becomes 12 and stays
    // inside kEnglish.
    return k < 0 ? k + kKinds : k;
}

std::string LevelShift::describe(int level) {
    const int k = kind(level);
    return ScreenText::get("SHIFT_" + std::to_string(k), kEnglish[k]);
}

std::string LevelShift::banner(int level) {
    return ScreenText::get("BANNER_LEVEL", "Level") + " " + ScreenText::number(level) + " \u2014 " + describe(level);
}
