/*
 * Looks up translated texts in one static map filled from "key" = "value"; lines. The first lookup
 * loads the default file, and loadFile passes its lines through parseLine. getLocalization puts a
 * language prefix before the key, so the languages share the map and a language change takes
 * effect at the next call without a reload.
 */
#include "Resources/LocalizedString.h"

#include <cstring>

#include "Engine/FrameworkGlobals.h"
#include "engine/io/FileUtils.h"

std::map<std::string, std::string> LocalizedString::localizedStrings;

namespace {

constexpr const char* kDefaultFile = "res/Localized_vi";
constexpr const char* kBlanks = " \t";

std::string trim(const std::string& text, const char* characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

std::string trimFront(const std::string& text, char character) {
    const size_t first = text.find_first_not_of(character);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimBack(const std::string& text, char character) {
    const size_t last = text.find_last_not_of(character);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

bool isComment(const std::string& line) {
    return line.find("/*") != std::string::npos || line.find("*/") != std::string::npos ||
           line.find("//") != std::string::npos;
}

std::string replaceLineFeedEscapes(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

// For "A" = "B"; the key part is cut to "A" with its quotes and trimmed to A. The value goes from
// "B"; to B"; to B" and finally to B.
bool LocalizedString::parseLine(const std::string& line, std::string& key, std::string& value) {
    if (isComment(line)) return false;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return false;

    // The files put a blank, a tab or the closing quotation mark just before the "=".
    key = equals == 0 ? std::string() : line.substr(0, equals - 1);
    key = trim(trim(key, kBlanks), "\"");

    value = trim(line.substr(equals + 1), kBlanks);
    value = trimBack(trimFront(value, '"'), ';');
    // Cuts from the last quote onward, which also removes what follows it, such as a carriage
    // return.
    if (const size_t quote = value.rfind('"'); quote != std::string::npos) value.erase(quote);
    // Done last, so that line feeds produced here are not affected by the trimming.
    value = replaceLineFeedEscapes(value);
    return true;
}

void LocalizedString::loadFile(const std::string& path) {
    auto* files = engine::FileUtils::getInstance();
    // A missing file leaves the map as it was and reports nothing.
    if (!files->isFileExist(path)) return;
    std::string content;
    if (files->getContents(files->fullPathForFilename(path), content) != engine::FileUtils::Status::OK) return;
    // Ends the text at the first zero byte.
    content.resize(std::strlen(content.c_str()));

    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string key, value;
        // emplace keeps an existing entry, so the first text for a key wins, also across several
        // files.
        if (parseLine(content.substr(start, end - start), key, value)) localizedStrings.emplace(key, value);
        start = end + 1;
    }
}

std::string LocalizedString::get(const std::string& key, const std::string& /*other*/) {
    // Entries from an earlier loadFile keep the default file from being read; if loading adds
    // nothing, the next call tries again.
    if (localizedStrings.empty()) loadFile(kDefaultFile);
    const auto found = localizedStrings.find(key);
    // A missing key is returned itself, which for getLocalization includes the prefix, such as
    // "VI_" plus the key.
    return found == localizedStrings.end() ? key : found->second;
}

std::string LocalizedString::get(const char* key, const char* other) {
    // Building a std::string from a null pointer is undefined, so null becomes "". The explicit
    // strings also select the other overload instead of calling this one again.
    return get(std::string(key ? key : ""), std::string(other ? other : ""));
}

std::string LocalizedString::languagePrefix(int languageGame) { return languageGame == 0 ? "VI_" : "EN_"; }

std::string LocalizedString::getLocalization(const std::string& key, const std::string& other) {
    const int language = FrameworkGlobals::gameLanguage();
    return get(languagePrefix(language) + key, other);
}

std::string LocalizedString::getLocalization(const char* key, const char* other) {
    return getLocalization(std::string(key ? key : ""), std::string(other ? other : ""));
}
