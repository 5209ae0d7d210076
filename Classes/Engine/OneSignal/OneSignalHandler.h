#pragma once
#include <functional>
#include <string>

#include "plugins/push/PushListener.h"

// Called with the push user identifier each time the push service reports one; empty unless
// some part of the program sets it.
extern std::function<void(const std::string& userId)> update_user_id_fun;

// Listener of the push-notification service: it logs every callback and records the push
// user identifier.
class OneSignalHandler : public plugins::PushListener {
public:
    static OneSignalHandler* getInstance();

    // The last user identifier the service reported ("" before the first).
    static const std::string& getPushUserId();

    void onSendTag(bool success, const std::string& key, const std::string& message) override;
    void onGetTags(const std::string& json) override;
    void onIdsAvailable(const std::string& userId, const std::string& pushToken) override;
    void onPostNotification(bool success, const std::string& message) override;
    void onNotification(bool isActive, const std::string& message, const std::string& additionalData) override;

private:
    OneSignalHandler() = default;
};
