/*
 * Moves the player's settings and progress between the fields of UserInfo and one JSON text in the
 * key-value store. Loading takes over each member that reads well and collects the first trouble
 * in a problem text; if there is any, the stored text is copied aside. If that copy fails,
 * m_savesHeld blocks saving for the rest of the object's life. The save methods change their
 * fields first and then go through saveUserData, which writes the whole document again, so
 * setLocalData has to come before the first save or the defaults replace what was stored.
 */
#include "Engine/User/UserInfo.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Utils/Log.h"
#include "Utils/Utils.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"
#include "engine/io/UserDefault.h"

namespace {

// The length is passed along, so the text is written whole even if it holds a zero character.
void writeText(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

std::unique_ptr<UserInfo> UserInfo::create() { return std::make_unique<UserInfo>(); }

void UserInfo::setLocalData() {
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kStorageKey, "");
    // Without a stored document the fields keep their defaults, and nothing counts as damaged.
    if (stored.empty()) return;
    std::string problem;
    try {
        takeSoundMembers(engine::JsonReader::parse(kStorageKey, stored), problem);
    } catch (const engine::JsonFormatError& error) {
        // Text that does not parse at all changes no field; the raw text is what gets copied.
        keepAside(stored, error.what());
        return;
    }
    // By now the sound members have been taken over, so one bad member does not cost the player
    // the rest.
    if (!problem.empty()) keepAside(stored, problem);
    QLOG("classic parseJson %s", classic.toJson().c_str());
    QLOG("level parseJson %s", level.toJson().c_str());
}

void UserInfo::takeSoundMembers(const engine::JsonReader& document, std::string& problem) {
    document.readInto("enableMusic", enableMusic, problem);
    document.readInto("enableSound", enableSound, problem);
    document.readInto("enableVibrate", enableVibrate, problem);
    document.readInto("languageGame", languageGame, problem);
    document.readInto("rateApp", rated, problem);
    document.readInto("localDate", localDate, problem);
    std::string text;
    if (document.readInto("dataClassic", text, problem)) classic.parseJson(text, &problem);
    text.clear();
    if (document.readInto("dataModern", text, problem)) level.parseJson(text, &problem);
}

// The next save replaces the damaged text, so a copy of it goes beside the settings first; when
// no copy can be made, nothing is saved over it this run.
void UserInfo::keepAside(const std::string& stored, const std::string& problem) {
    // The storage key serves here as the base name for the copy in the data folder.
    const std::string path = engine::FileUtils::getInstance()->getDataPath() + kStorageKey;
    const engine::Result<std::string> aside = engine::AtomicFile::writeAside(path, stored);
    if (aside) {
        QLOG("player data %s is damaged (%s); kept a copy in %s", kStorageKey, problem.c_str(), aside->c_str());
        return;
    }
    m_savesHeld = true;
    QLOG("player data %s is damaged (%s) and no copy can be kept (%s); this run will not save over it", kStorageKey,
         problem.c_str(), aside.error().c_str());
}

// The member names have to match those in takeSoundMembers. adNoticeShown is neither written here
// nor read there, so it does not outlast the run.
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
    // Each record is JSON text inside a JSON string, with its quotes escaped, which is why loading
    // parses it a second time.
    writeText(writer, classic.toJson());
    writer.Key("dataModern");
    writeText(writer, level.toJson());
    writer.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    QLOG("UserInfo toJson %s", text.c_str());
    return text;
}

void UserInfo::saveUserData() {
    const std::string text = toJson();
    // Cleared before the early return, so a held save is reported as not kept instead of showing
    // the result of the save before it.
    m_lastSaveKept = false;
    if (m_savesHeld) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(kStorageKey, text);
    m_lastSaveKept = store->lastWriteSucceeded();
}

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
