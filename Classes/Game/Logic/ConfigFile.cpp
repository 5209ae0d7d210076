/*
 * Loads JSON resources and reads range-checked integers from them. requireInt() does the checking
 * and throws, and readInt() wraps it, turning the exception into a log line so that the caller's
 * value survives.
 */
#include "Game/Logic/ConfigFile.h"

#include "Utils/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"

std::optional<engine::JsonReader> ConfigFile::load(const std::string& resourceName) {
    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(resourceName);
    std::string text;
    // A missing or unreadable file goes on as empty text, which is not valid JSON, so both cases
    // share the parser's failure path.
    if (fullPath.empty() || files->getContents(fullPath, text) != engine::FileUtils::Status::OK) text.clear();
    try {
        return engine::JsonReader::parseValue(resourceName, text);
    } catch (const engine::JsonFormatError&) {
        return std::nullopt;
    }
}

void ConfigFile::readInt(const engine::JsonReader& object, const char* key, int& field, Range range) {
    if (!object.has(key)) return;
    try {
        // The assignment happens only once requireInt() has returned, so a throw leaves field as
        // it was.
        field = requireInt(object, key, range);
    } catch (const engine::JsonFormatError& error) {
        QLOG("%s; keeping %d", error.what(), field);
    }
}

int ConfigFile::requireInt(const engine::JsonReader& object, const char* key, Range range) {
    if (!object.has(key)) object.fail(std::string("missing member \"") + key + "\"");
    const int value = object.getInt(key, range.min);
    // Both ends are accepted: with kCount, 1000000 passes and 1000001 throws.
    if (value < range.min || value > range.max)
        object.member(key).fail(std::to_string(value) + " is outside " + std::to_string(range.min) + " .. " +
                                std::to_string(range.max));
    return value;
}
