#pragma once
#include <optional>
#include <string>

#include "engine/io/JsonReader.h"

// Reading of the game's JSON configuration files. Every number has a range: a value outside
// it is refused with a log line and treated as if the member were missing.
class ConfigFile {
public:
    struct Range {
        int min;
        int max;
    };
    // Counters and scores: large enough for any tuning, small enough that sums stay exact.
    static constexpr Range kCount{0, 1000000};

    // Reads the resource and parses it as strict JSON; nullopt when it is missing or unparsable.
    static std::optional<engine::JsonReader> load(const std::string& resourceName);
    // Copies object[key] into field when it is an integer in range; any other value is
    // reported and left out, so one bad value never takes the others with it.
    static void readInt(const engine::JsonReader& object, const char* key, int& field, Range range);
    // readInt for the columns of a board of the given rows; columns that leave an odd number of
    // pieces (see requireEvenPieces) are refused the same way.
    static void readColumns(const engine::JsonReader& object, const char* key, int& field, Range range, int rows);
    // object[key] as an integer in range; throws engine::JsonFormatError naming what is wrong.
    static int requireInt(const engine::JsonReader& object, const char* key, Range range);
    // The pieces of a board fill (rows - 4) x (cols - 4) cells and go in pairs: a board with an
    // odd count leaves one piece that can never be matched. Throws engine::JsonFormatError naming
    // object[colKey] for such a board.
    static void requireEvenPieces(const engine::JsonReader& object, const char* colKey, int rows, int cols);
};
