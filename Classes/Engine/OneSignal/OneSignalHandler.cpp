/*
 * Keeps the latest user identifier the push service reports and passes it on; the other callbacks
 * only write a log line. onIdsAvailable stores the identifier in one function-local string, which
 * getPushUserId returns by reference, so a caller that holds the reference sees later identifiers
 * too.
 */
#include "Engine/OneSignal/OneSignalHandler.h"

#include "Utils/Log.h"

std::function<void(const std::string& userId)> update_user_id_fun;

namespace {
// Built on first use, so the string exists even if a caller runs during static initialisation.
std::string& pushUserId() {
    static std::string id;
    return id;
}
}  // namespace

OneSignalHandler* OneSignalHandler::getInstance() {
    static OneSignalHandler instance;
    return &instance;
}

const std::string& OneSignalHandler::getPushUserId() { return pushUserId(); }

void OneSignalHandler::onSendTag(bool success, const std::string& key, const std::string& message) {
    QLOG("%s: success=%d, key=%s, message=%s", "onSendTag", success ? 1 : 0, key.c_str(), message.c_str());
}

void OneSignalHandler::onGetTags(const std::string& json) { QLOG("%s json=%s", "onGetTags", json.c_str()); }

void OneSignalHandler::onIdsAvailable(const std::string& userId, const std::string& pushToken) {
    QLOG("%s: userId='%s', pushToken='%s'", "onIdsAvailable", userId.c_str(), pushToken.c_str());
    // Stored before the hook runs, so a hook that calls getPushUserId already reads the new
    // identifier.
    pushUserId() = userId;
    // Calling an empty std::function throws, hence the test.
    if (update_user_id_fun) update_user_id_fun(userId);
}

void OneSignalHandler::onPostNotification(bool success, const std::string& message) {
    QLOG("%s: success=%s, message=%s", "onPostNotification", success ? "yes" : "no", message.c_str());
}

void OneSignalHandler::onNotification(bool isActive, const std::string& message, const std::string& additionalData) {
    QLOG("%s isActive=%s, message=%s, additionalData=%s", "onNotification", isActive ? "yes" : "no", message.c_str(),
         additionalData.c_str());
}
