#pragma once

namespace engine {
class Node;
}

// The player's choice of language from the settings: stored in the player document's language
// field, and every screen on stage writes its texts again at once.
class LanguageSwitch {
public:
    static constexpr int kVietnamese = 0;
    static constexpr int kEnglish = 1;

    LanguageSwitch() = delete;

    // English after Vietnamese and Vietnamese after English.
    static void toggle();
    static void choose(int languageGame);
    // Writes the texts of every screen and panel under root again.
    static void relocalize(engine::Node* root);
};
