#pragma once
#include <rapidjson/document.h>

#include <string>

// Reading of the game's JSON configuration files.
class ConfigFile {
public:
    // Reads the resource and parses it as strict JSON; false when it is missing or unparsable.
    static bool parse(const std::string& resourceName, rapidjson::Document& document);
    // Copies object[key] into field when it is an integer; a member of another type is
    // reported and left out, so one bad value never takes the others with it.
    static void readInt(const rapidjson::Value& object, const char* key, int& field,
                        const std::string& resourceName);
};
