#include "Engine/User/LastModeStore.h"

#include <rapidjson/document.h>

#include "Utils/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"

namespace {
constexpr const char* kModeKey = "mode";

bool isMode(const rapidjson::Value& value) { return value.IsInt() && (value.GetInt() == 0 || value.GetInt() == 1); }
}  // namespace

std::string LastModeStore::path() { return engine::FileUtils::getInstance()->getWritablePath() + kFileName; }

int LastModeStore::load() {
    int mode = kNone;
    return read(mode) == Stored::Sound ? mode : kNone;
}

bool LastModeStore::save(int mode) {
    int stored = kNone;
    // An unreadable file may be something the player wants back: leave it.
    if (read(stored) == Stored::Unreadable) return false;
    if (stored == mode) return true;
    const std::string text = std::string("{\"") + kModeKey + "\":" + std::to_string(mode) + "}";
    std::string error;
    if (engine::AtomicFile::write(path(), text, &error)) return true;
    QLOG("cannot write %s: %s", path().c_str(), error.c_str());
    return false;
}

LastModeStore::Stored LastModeStore::read(int& mode) {
    const std::string file = path();
    engine::AtomicFile::removeLeftovers(file);
    std::string text;
    const auto status = engine::FileUtils::getInstance()->readStoredFile(file, text);
    if (status == engine::FileUtils::Status::NotExists) return Stored::Absent;
    if (status != engine::FileUtils::Status::OK) {
        QLOG("%s cannot be read; the last mode played is not kept", file.c_str());
        return Stored::Unreadable;
    }
    rapidjson::Document document;
    std::string fault;
    if (!engine::JsonReader::parseDocument(text, document, fault)) return keepAside(fault);
    if (!document.IsObject() || !document.HasMember(kModeKey) || !isMode(document[kModeKey]))
        return keepAside("\"mode\" is not 0 or 1");
    mode = document[kModeKey].GetInt();
    return Stored::Sound;
}

LastModeStore::Stored LastModeStore::keepAside(const std::string& fault) {
    const std::string file = path();
    std::string aside, error;
    if (engine::AtomicFile::moveAside(file, aside, &error)) {
        QLOG("%s is damaged (%s); moved it to %s", file.c_str(), fault.c_str(), aside.c_str());
        return Stored::Absent;
    }
    QLOG("%s is damaged (%s) and cannot be moved aside (%s); it is left as it is", file.c_str(), fault.c_str(),
         error.c_str());
    return Stored::Unreadable;
}
