#include "Game/Logic/ConfigFile.h"

#include "Utils/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"

bool ConfigFile::parse(const std::string& resourceName, rapidjson::Document& document) {
    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(resourceName);
    std::string text;
    if (fullPath.empty() || files->getContents(fullPath, text) != engine::FileUtils::Status::OK) text.clear();
    std::string error;
    return engine::JsonReader::parseDocument(text, document, error);
}

void ConfigFile::readInt(const rapidjson::Value& object, const char* key, int& field,
                         const std::string& resourceName) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return;
    if (!member->value.IsInt()) {
        QLOG("%s: \"%s\" is not an integer, keeping %d", resourceName.c_str(), key, field);
        return;
    }
    field = member->value.GetInt();
}
