/*
 * Looks a key up under the prefix of the player's language, then under the English prefix, and
 * finally settles for the caller's text.
 */
#include "Engine/GUI/ScreenText.h"

#include <algorithm>

#include "Engine/GameClient.h"
#include "Engine/User/UserInfo.h"
#include "Resources/LocalizedString.h"
#include "Utils/Utils.h"

namespace {
constexpr int kEnglish = 1;

// The stored text of a prefixed key, or nothing when the table lacks it.
bool lookUp(const std::string& prefixedKey, std::string& text) {
    text = LocalizedString::get(prefixedKey, "");
    // Relies on the table returning the prefixed key itself for a missing entry, so getting the
    // key back counts as a miss.
    return text != prefixedKey;
}
}  // namespace

// Any language value other than 0, or no user info yet, counts as English.
bool ScreenText::isVietnamese() { return g_userInfo && g_userInfo->languageGame == 0; }

std::string ScreenText::get(const std::string& key, const std::string& english) {
    std::string text;
    if (lookUp(LocalizedString::languagePrefix(isVietnamese() ? 0 : kEnglish) + key, text)) return text;
    if (lookUp(LocalizedString::languagePrefix(kEnglish) + key, text)) return text;
    return english;
}

std::string ScreenText::number(long long value) {
    std::string text = Utils::pointNumber(value);
    if (!isVietnamese()) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}
