/*
 * Declares the callbacks through which SocialPlugin answers its commands. Failures come through
 * the same callbacks, as a false flag, a message or empty data, so a listener has to check what it
 * receives.
 */
#pragma once
#include <string>

#include "plugins/social/SocialInvitableFriends.h"
#include "plugins/social/SocialUser.h"

namespace plugins {

// What the social plug-in reports back; every call arrives on the main thread.
class SocialListener {
public:
    virtual ~SocialListener() = default;

    virtual void onLogin(bool isLogin, const std::string& msg) = 0;
    // The message is the link of the share, which may be empty.
    virtual void onSharedSuccess(const std::string& message) = 0;
    virtual void onSharedFailed(const std::string& message) = 0;
    virtual void onSharedCancel() = 0;
    virtual void onAPI(const std::string& tag, const std::string& jsonData) = 0;
    virtual void onPermission(bool isLogin, const std::string& msg) = 0;
    virtual void onFetchFriends(bool ok, const std::string& msg) = 0;
    // The list is also empty when nobody is signed in.
    virtual void onRequestInvitableFriends(const SocialInvitableFriends& friends) = 0;
    virtual void onInviteFriendsWithInviteIdsResult(bool result, const std::string& msg) = 0;
    virtual void onInviteFriendsResult(bool result, const std::string& msg) = 0;
    // When nobody is signed in the user is a default one, with an empty identifier.
    virtual void onGetUserInfo(const SocialUser& userInfo) = 0;
    virtual void onRequestGiftResult(bool, const std::string&) {}
    virtual void onSendGiftResult(bool, const std::string&) {}
};

}  // namespace plugins
