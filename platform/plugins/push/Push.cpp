/*
 * Serves push commands from local state: a command changes or reads the members at once and posts
 * its answer through deliver, so the listener hears of it only when the callback queue runs. The
 * user identifier comes from memory, else from the stored file, else newly made, and getUserId is
 * the one place that settles which.
 */
#include "plugins/push/Push.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"

namespace plugins {
namespace {
constexpr size_t kIdLength = 36;  // 8-4-4-4-12 hexadecimal digits
}

Push& Push::getInstance() {
    static Push instance;
    return instance;
}

void Push::init() {
    // Further calls answer nothing until reset clears the flag.
    if (m_initialized) return;
    m_initialized = true;
    const std::string userId = getUserId();
    deliver([userId](PushListener& listener) { listener.onIdsAvailable(userId, kPushToken); });
}

void Push::reset() {
    // With m_userId empty, the next getUserId reads the file again, so a stored identifier comes
    // back unchanged.
    m_callbacks.clear();
    m_tags.clear();
    m_userId.clear();
    m_initialized = false;
}

void Push::deliver(std::function<void(PushListener&)> call) {
    m_callbacks.post([this, call = std::move(call)] {
        // The listener is looked up when the callback runs, so an answer goes to whoever is set
        // then, not to the one set when the command was called.
        if (m_listener) call(*m_listener);
    });
}

// Accepts the layout newUserId writes, with lowercase digits; an identifier with capitals is
// refused and so replaced.
bool Push::isWellFormedId(const std::string& text) {
    if (text.size() != kIdLength) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string Push::newUserId() {
    std::random_device device;
    std::string id;
    char digit[3];
    for (int i = 0; i < 16; ++i) {
        // Sixteen bytes give 32 digits; dashes before bytes 4, 6, 8 and 10 fall at positions 8,
        // 13, 18 and 23, making 36 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        std::snprintf(digit, sizeof digit, "%02x", static_cast<unsigned>(device() & 0xff));
        id += digit;
    }
    return id;
}

const std::string& Push::getUserId() {
    if (!m_userId.empty()) return m_userId;
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->getStatePath() + kUserIdFile;
    // A run killed while keeping its identifier left a temporary file behind.
    engine::AtomicFile::removeLeftovers(path);
    std::string stored;
    const auto status = files->readStoredFile(path, stored);
    // The file is written with a line end, which would make the length 37 and fail the check.
    stored.erase(std::remove_if(stored.begin(), stored.end(), [](char c) { return c == '\n' || c == '\r'; }),
                 stored.end());
    if (status == engine::FileUtils::Status::OK && isWellFormedId(stored)) {
        m_userId = stored;
        return m_userId;
    }
    // Set before the file's status is looked at, so later calls in this run return the same
    // identifier even when it is not saved.
    m_userId = newUserId();
    if (status != engine::FileUtils::Status::OK && status != engine::FileUtils::Status::NotExists) {
        // What is there may still be the identifier: this run goes on with its own, unsaved.
        ENGINE_LOG("%s cannot be read; a push user identifier for this run only", path.c_str());
        return m_userId;
    }
    if (status == engine::FileUtils::Status::OK)
        ENGINE_LOG("%s holds no identifier; a new one replaces it", path.c_str());
    // Without a usable writable folder the identifier lasts for this run only.
    if (const engine::Result<> written = engine::AtomicFile::write(path, m_userId + "\n"); !written)
        ENGINE_LOG("push user identifier not kept: %s", written.error().c_str());
    return m_userId;
}

void Push::sendTag(const std::string& key, const std::string& value) {
    m_tags[key] = value;
    deliver([key](PushListener& listener) { listener.onSendTag(true, key, "tag stored"); });
}

void Push::deleteTag(const std::string& key) {
    const bool found = m_tags.erase(key) > 0;
    deliver([key, found](PushListener& listener) {
        listener.onSendTag(found, key, found ? "tag deleted" : "no such tag");
    });
}

void Push::getTags() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : m_tags) {
        // Explicit lengths keep a null character inside a key or value from cutting it short.
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    std::string json(buffer.GetString(), buffer.GetSize());
    deliver([json](PushListener& listener) { listener.onGetTags(json); });
}

void Push::postNotification(const std::string& message, const std::string& additionalData) {
    // Both calls share one callback, so nothing else in the queue comes between them.
    deliver([message, additionalData](PushListener& listener) {
        listener.onPostNotification(true, message);
        // The application is in the foreground while it posts, so it receives it as active.
        listener.onNotification(true, message, additionalData);
    });
}

}  // namespace plugins
