/*
 * Holds settings in memory as a map of texts and mirrors them to a JSON object on disk. The first
 * getInstance builds the object and loads the file; from then on getters read the map alone, while
 * a setter changes the map and rewrites the whole file through save. Integers and bools pass
 * through the string setter, so they share that path. Loading decides whether the run may write:
 * m_readOnly, once set, makes save leave the disk alone.
 */
#include "engine/io/UserDefault.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"
#include "engine/io/SaveFailures.h"

namespace engine {
namespace {
std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}
}  // namespace

// The path is fixed when the object is built, so a data path that changes later has no effect
// until destroyInstance has run.
UserDefault* UserDefault::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new UserDefault(FileUtils::getInstance()->getDataPath() + kFileName));
    return slot.get();
}

void UserDefault::destroyInstance() { instanceSlot().reset(); }

UserDefault::UserDefault(std::string path) : m_path(std::move(path)) { load(); }

void UserDefault::load() {
    // A run that died while saving left its temporary file; this run owns the store now.
    AtomicFile::removeLeftovers(m_path);
    std::string text;
    const FileUtils::Status status = FileUtils::getInstance()->readStoredFile(m_path, text);
    // A first run has no file: the store stays empty but writable, and the first save creates it.
    if (status == FileUtils::Status::NotExists) return;
    if (status != FileUtils::Status::OK) {
        // Whatever is there may still be the player's only copy: leave it as it is.
        m_readOnly = true;
        ENGINE_LOG("settings file %s cannot be read; this run keeps its settings without saving over it",
                   m_path.c_str());
        return;
    }
    rapidjson::Document document;
    if (const Result<> parsed = JsonReader::parseDocument(text, document); !parsed || !document.IsObject()) {
        moveAside(parsed ? "it is not a JSON object" : parsed.error());
        return;
    }
    for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
        if (!it->value.IsString()) {
            moveAside(std::string("the value of \"") + it->name.GetString() + "\" is not a text");
            // Entries before the bad one are already in the map; dropping them makes the store
            // start empty instead of half loaded.
            m_values.clear();
            return;
        }
        // Explicit lengths keep a text that contains a NUL character whole, and a key that occurs
        // twice keeps its last value.
        m_values[std::string(it->name.GetString(), it->name.GetStringLength())] =
            std::string(it->value.GetString(), it->value.GetStringLength());
    }
}

void UserDefault::moveAside(const std::string& reason) {
    const Result<std::string> aside = AtomicFile::moveAside(m_path);
    if (aside) {
        ENGINE_LOG("settings file %s unreadable (%s); moved aside to %s", m_path.c_str(), reason.c_str(),
                   aside->c_str());
        return;
    }
    m_readOnly = true;
    ENGINE_LOG("settings file %s unreadable (%s) and cannot be moved aside (%s); this run will not save over it",
               m_path.c_str(), reason.c_str(), aside.error().c_str());
}

void UserDefault::save() {
    if (m_readOnly) {
        m_lastWriteOk = false;
        return;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : m_values) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    const Result<> written = AtomicFile::write(m_path, std::string_view(buffer.GetString(), buffer.GetSize()));
    m_lastWriteOk = written.ok();
    if (m_lastWriteOk) return;
    // Taken before the log call, which may itself change errno.
    const int why = errno;
    ENGINE_LOG("settings not saved: %s", written.error().c_str());
    SaveFailures::report(m_path, why);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    m_values[key] = value;
    save();
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(it->second.c_str(), &end, 10);
    // The whole text must be a number that fits 32 bits: "12x", an empty text and "3000000000" all
    // give the default. The explicit range test matters where long has 64 bits and strtol accepts
    // the last one.
    if (errno != 0 || end == it->second.c_str() || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return defaultValue;
    return static_cast<int>(value);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) { setStringForKey(key, std::to_string(value)); }

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // The default covers a missing key only; a stored text other than "true", even "1", reads as
    // false.
    return it->second == "true";
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { setStringForKey(key, value ? "true" : "false"); }

void UserDefault::deleteValueForKey(const std::string& key) {
    // erase returns 0 for a key that is not there, which spares a pointless write.
    if (m_values.erase(key)) save();
}

}  // namespace engine
