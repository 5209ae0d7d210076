#include "Engine/User/UserInfo.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Utils/Log.h"
#include "Utils/Utils.h"
#include "engine/io/UserDefault.h"

namespace {

void readInt(const rapidjson::Value& object, const char* key, int& field) {
    auto member = object.FindMember(key);
    if (member != object.MemberEnd() && member->value.IsInt()) field = member->value.GetInt();
}

const rapidjson::Value* stringMember(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString() ? &member->value : nullptr;
}

std::string textOf(const rapidjson::Value& value) { return std::string(value.GetString(), value.GetStringLength()); }

void writeText(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

std::unique_ptr<UserInfo> UserInfo::create() { return std::make_unique<UserInfo>(); }

void UserInfo::setLocalData() {
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kStorageKey, "");
    if (stored.empty()) return;
    rapidjson::Document document;
    document.Parse(stored.data(), stored.size());
    if (document.HasParseError() || !document.IsObject()) return;
    readInt(document, "enableMusic", enableMusic);
    readInt(document, "enableSound", enableSound);
    readInt(document, "enableVibrate", enableVibrate);
    readInt(document, "languageGame", languageGame);
    readInt(document, "rateApp", rated);
    if (const auto* date = stringMember(document, "localDate")) localDate = textOf(*date);
    if (const auto* text = stringMember(document, "dataClassic")) classic.parseJson(textOf(*text));
    if (const auto* text = stringMember(document, "dataModern")) level.parseJson(textOf(*text));
    QLOG("classic parseJson %s", classic.toJson().c_str());
    QLOG("level parseJson %s", level.toJson().c_str());
}

std::string UserInfo::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("enableMusic");
    writer.Int(enableMusic);
    writer.Key("enableSound");
    writer.Int(enableSound);
    writer.Key("enableVibrate");
    writer.Int(enableVibrate);
    writer.Key("languageGame");
    writer.Int(languageGame);
    writer.Key("localDate");
    writeText(writer, localDate);
    writer.Key("rateApp");
    writer.Int(rated);
    writer.Key("dataClassic");
    writeText(writer, classic.toJson());
    writer.Key("dataModern");
    writeText(writer, level.toJson());
    writer.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    QLOG("UserInfo toJson %s", text.c_str());
    return text;
}

void UserInfo::saveUserData() { engine::UserDefault::getInstance()->setStringForKey(kStorageKey, toJson()); }

void UserInfo::saveData(int mode, int levelReached, int hintsLeft, int refreshesLeft, int totalScore) {
    UserData& data = record(mode);
    data.level = levelReached;
    data.hint = hintsLeft;
    data.refresh = refreshesLeft;
    data.score = totalScore;
    saveUserData();
}

void UserInfo::saveLocalDate() {
    localDate = Utils::saveLocalDate();
    saveUserData();
}

void UserInfo::rateApp() {
    rated = 1;
    saveUserData();
}
