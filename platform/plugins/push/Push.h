#pragma once
#include <map>
#include <string>

#include "plugins/PluginCallbackQueue.h"
#include "plugins/push/PushListener.h"

namespace plugins {

// The push-notification service on the desktop. There is no push channel: the device's user
// is a local identifier made once and kept in the writable folder, tags live in memory, and a
// posted notification comes straight back to this running application.
// Commands are called on the main thread; every answer reaches the listener in a later frame.
class Push {
public:
    static constexpr const char* kUserIdFile = "PushUserId.txt";
    static constexpr const char* kPushToken = "local";

    static Push& getInstance();

    // Not owned; null stops further answers (also those already on their way).
    void setListener(PushListener* listener) { m_listener = listener; }
    PushListener* getListener() const { return m_listener; }
    // Reports the user identifier once, after the first initialisation.
    void init();
    bool isInitialized() const { return m_initialized; }
    // Forgets the identifier, the tags and every undelivered answer (the file stays).
    void reset();

    // The local user identifier, made and stored on first use.
    const std::string& getUserId();

    void sendTag(const std::string& key, const std::string& value);
    void deleteTag(const std::string& key);
    void getTags();
    // A notification to this device; additionalData is a JSON text ("" for none).
    void postNotification(const std::string& message, const std::string& additionalData = "");

private:
    Push() = default;
    void deliver(std::function<void(PushListener&)> call);
    static std::string newUserId();
    static bool isWellFormedId(const std::string& text);

    PushListener* m_listener = nullptr;
    PluginCallbackQueue m_callbacks;
    std::map<std::string, std::string> m_tags;
    std::string m_userId;
    bool m_initialized = false;
};

}  // namespace plugins
