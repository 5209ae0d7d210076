/*
 * Converts one mode's progress to and from a small JSON record. Parsing overwrites only the fields
 * it can read, so the others keep their values, and faults are gathered in a local string first.
 */
#include "Engine/User/UserData.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/io/JsonReader.h"

bool UserData::parseJson(const std::string& text, std::string* problem) {
    // Empty text counts as success and leaves the fields alone.
    if (text.empty()) return true;
    std::string fault;
    try {
        const engine::JsonReader record = engine::JsonReader::parse("record", text);
        record.readInto("level", level, fault);
        record.readInto("hint", hint, fault);
        record.readInto("refresh", refresh, fault);
        record.readInto("score", score, fault);
    } catch (const engine::JsonFormatError& error) {
        fault = error.what();
    }
    // A fault already in problem is kept, yet the return value still reports this record's own
    // fault.
    if (problem && problem->empty()) *problem = fault;
    return fault.empty();
}

std::string UserData::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("level");
    writer.Int(level);
    writer.Key("hint");
    writer.Int(hint);
    writer.Key("refresh");
    writer.Int(refresh);
    writer.Key("score");
    writer.Int(score);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
