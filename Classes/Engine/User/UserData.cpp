#include "Engine/User/UserData.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

void readInt(const rapidjson::Value& object, const char* key, int& field) {
    auto member = object.FindMember(key);
    if (member != object.MemberEnd() && member->value.IsInt()) field = member->value.GetInt();
}

}  // namespace

void UserData::parseJson(const std::string& text) {
    if (text.empty()) return;
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return;
    readInt(document, "level", level);
    readInt(document, "hint", hint);
    readInt(document, "refresh", refresh);
    readInt(document, "score", score);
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
