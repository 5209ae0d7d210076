/*
 * Declares the callbacks through which Push answers. Those that Push calls are pure virtual, so a
 * listener has to implement them; the opened and received callbacks, which Push does not call,
 * have empty bodies.
 */
#pragma once
#include <string>

namespace plugins {

// What the push-notification service reports back, always on the main thread.
class PushListener {
public:
    virtual ~PushListener() = default;

    // Answers both storing and deleting a tag; success is false when the key to delete was not
    // there.
    virtual void onSendTag(bool success, const std::string& key, const std::string& message) = 0;
    virtual void onGetTags(const std::string& json) = 0;
    virtual void onIdsAvailable(const std::string& userId, const std::string& pushToken) = 0;
    virtual void onPostNotification(bool success, const std::string& message) = 0;
    virtual void onNotification(bool isActive, const std::string& message, const std::string& additionalData) = 0;
    virtual void onNotificationOpened(const std::string& message, const std::string& additionalData) {
        (void)message;
        (void)additionalData;
    }
    virtual void onNotificationReceived(const std::string& message, const std::string& additionalData) {
        (void)message;
        (void)additionalData;
    }
};

}  // namespace plugins
