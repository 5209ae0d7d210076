/*
 * Loads JSON configuration and copies checked numbers into the caller's fields. The require
 * functions throw on a bad value, and the read functions catch that, log it and keep the field's
 * present value.
 */
#include "Game/Logic/ConfigFile.h"

#include "Utils/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"

std::optional<engine::JsonReader> ConfigFile::load(const std::string& resourceName) {
    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(resourceName);
    std::string text;
    // Drops whatever a failed read left behind; empty text is not valid JSON, so a missing file
    // ends in the same nullopt as a malformed one.
    if (fullPath.empty() || files->getContents(fullPath, text) != engine::FileUtils::Status::OK) text.clear();
    try {
        return engine::JsonReader::parseValue(resourceName, text);
    } catch (const engine::JsonFormatError&) {
        return std::nullopt;
    }
}

void ConfigFile::readInt(const engine::JsonReader& object, const char* key, int& field, Range range) {
    // A missing member is normal and is not logged.
    if (!object.has(key)) return;
    try {
        field = requireInt(object, key, range);
    } catch (const engine::JsonFormatError& error) {
        QLOG("%s; keeping %d", error.what(), field);
    }
}

void ConfigFile::readColumns(const engine::JsonReader& object, const char* key, int& field, Range range, int rows) {
    if (!object.has(key)) return;
    try {
        // Held in a local until the piece count passes too, so a refused value never reaches
        // field.
        const int cols = requireInt(object, key, range);
        requireEvenPieces(object, key, rows, cols);
        field = cols;
    } catch (const engine::JsonFormatError& error) {
        QLOG("%s; keeping %d", error.what(), field);
    }
}

int ConfigFile::requireInt(const engine::JsonReader& object, const char* key, Range range) {
    if (!object.has(key)) object.fail(std::string("missing member \"") + key + "\"");
    const int value = object.getInt(key, range.min);
    if (value < range.min || value > range.max)
        object.member(key).fail(std::to_string(value) + " is outside " + std::to_string(range.min) + " .. " +
                                std::to_string(range.max));
    return value;
}

void ConfigFile::requireEvenPieces(const engine::JsonReader& object, const char* colKey, int rows, int cols) {
    const long long pieces = static_cast<long long>(rows - 4) * (cols - 4);
    // With 11 rows, 13 columns make 7 * 9 = 63 pieces and are refused, while 14 make 70. Below 4
    // the product means nothing: 3 x 3 would give (-1) * (-1) = 1.
    if (rows >= 4 && cols >= 4 && pieces % 2 != 0)
        object.member(colKey).fail(std::to_string(cols) + " columns with " + std::to_string(rows) + " rows make " +
                                   std::to_string(pieces) + " pieces, an odd number");
}
