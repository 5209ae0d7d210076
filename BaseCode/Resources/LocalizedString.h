#pragma once
#include <map>
#include <string>

// The table of translated texts, filled from "KEY" = "text"; files. Keys carry their language
// prefix ("VI_", "EN_"), so both languages share the one table.
class LocalizedString {
public:
    LocalizedString() = delete;

    // Adds the entries of one file; keys already present keep their first value. A missing
    // file adds nothing.
    static void loadFile(const std::string& path);

    // The value stored for key, or key itself when there is none. An empty table first loads
    // the Vietnamese file. `other` does not change the result.
    static std::string get(const std::string& key, const std::string& other);
    static std::string get(const char* key, const char* other);
    // get of the key prefixed for the player's language.
    static std::string getLocalization(const std::string& key, const std::string& other);
    static std::string getLocalization(const char* key, const char* other);

    // The prefix for a language index: "VI_" for 0, "EN_" for anything else.
    static std::string languagePrefix(int languageGame);
    // Splits one line of a localisation file; false when the line holds no entry.
    static bool parseLine(const std::string& line, std::string& key, std::string& value);

    static const std::map<std::string, std::string>& table() { return localizedStrings; }
    // Empties the table; the game never does, a test starting afresh does.
    static void clear() { localizedStrings.clear(); }

private:
    static std::map<std::string, std::string> localizedStrings;
};
