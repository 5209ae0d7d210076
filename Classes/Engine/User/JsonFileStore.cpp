/*
 * Loads and saves one JSON object per file and remembers whether the file on disk may be replaced.
 * A load hands back either the parsed object or an empty one, and raises the held flag when the
 * existing file could be neither read nor moved out of the way. A save on the same instance then
 * refuses. The flag lives in the instance and starts lowered, so a caller has to load before it
 * saves, through the same store, for that protection to work.
 */
#include "Engine/User/JsonFileStore.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>

#include "Utils/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"
#include "engine/io/SaveFailures.h"

// Records stay with the player document in the data folder; the writable folder is the cache.
std::string JsonFileStore::path() const { return engine::FileUtils::getInstance()->getDataPath() + fileName; }

void JsonFileStore::addMembers(rapidjson::Value& object, std::initializer_list<Member> members,
                               rapidjson::Document::AllocatorType& allocator) {
    // The visit passes each value on in its own type, so a bool is stored as true or false and an
    // int64_t is not narrowed to an int.
    for (const Member& member : members)
        std::visit([&](auto value) { object.AddMember(rapidjson::StringRef(member.name), value, allocator); },
                   member.value);
}

rapidjson::Document JsonFileStore::load(Check check) {
    rapidjson::Document document;
    document.SetObject();
    // Each load judges the file anew; a hold from an earlier load does not carry over.
    held = false;
    const std::string file = path();
    // A run killed while saving left its temporary file; this run owns the file now.
    engine::AtomicFile::removeLeftovers(file);
    std::string text;
    const auto status = engine::FileUtils::getInstance()->readStoredFile(file, text);
    if (status == engine::FileUtils::Status::NotExists) return document;
    if (status != engine::FileUtils::Status::OK) {
        held = true;
        QLOG("%s cannot be read; this run will not save over it", file.c_str());
        return document;
    }
    rapidjson::Document loaded;
    const engine::Result<> parsed = engine::JsonReader::parseDocument(text, loaded);
    std::string fault = parsed.error();
    if (parsed && !loaded.IsObject()) fault = "not an object";
    // The check runs only on text that parsed to an object, so it may look up members straight
    // away.
    if (const char* wrong = fault.empty() && check ? check(loaded) : nullptr) fault = wrong;
    if (!fault.empty()) {
        keepAside(fault);
        return document;
    }
    return loaded;
}

void JsonFileStore::keepAside(const std::string& fault) {
    const std::string file = path();
    const engine::Result<std::string> aside = engine::AtomicFile::moveAside(file);
    if (aside) {
        QLOG("%s is damaged (%s); moved it to %s and started afresh", file.c_str(), fault.c_str(), aside->c_str());
        return;
    }
    held = true;
    QLOG("%s is damaged (%s) and cannot be moved aside (%s); this run will not save over it", file.c_str(),
         fault.c_str(), aside.error().c_str());
}

bool JsonFileStore::save(const rapidjson::Value& object) {
    if (held) return false;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    object.Accept(writer);
    const engine::Result<> written =
        engine::AtomicFile::write(path(), std::string_view(buffer.GetString(), buffer.GetSize()));
    if (written) return true;
    // Taken before the logging, since the calls in between may change errno and the report would
    // then give the wrong reason.
    const int why = errno;
    QLOG("cannot write %s: %s", path().c_str(), written.error().c_str());
    engine::SaveFailures::report(path(), why);
    return false;
}
