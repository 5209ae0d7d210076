#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plugins/social/SocialAccount.h"
#include "plugins/social/SocialListener.h"
#include "plugins/social/SocialShareInfo.h"

namespace plugins {

// The social network plug-in. This desktop build has no social network: with no account set
// every command answers "not signed in"; with an account (setAccount) it behaves as signed in
// to it. Commands are called on the main thread; each answer reaches the listener in a later
// frame, on the main thread.
class SocialPlugin {
public:
    static constexpr const char* kPermissionPublicProfile = "public_profile";
    static constexpr const char* kPermissionEmail = "email";
    static constexpr const char* kPermissionUserFriends = "user_friends";
    static constexpr const char* kPermissionPublishActions = "publish_actions";
    static constexpr const char* kRequestMeFriends = "__fb_me_friends__";
    static constexpr const char* kPathMeFriends = "me/friends";
    static constexpr const char* kKeyExcludeFromListIds = "ExcludeFromListIds";
    static constexpr const char* kKeyPictureSize = "PictureSize";
    static constexpr const char* kKeyPaginationLimit = "PaginationLimit";
    static constexpr const char* kKeyResponseFields = "ResponseFields";
    static constexpr const char* kNotSignedIn = "not signed in";

    static SocialPlugin& getInstance();

    void init();
    bool isInitialized() const { return m_initialized; }
    // Not owned; null stops further answers (also those already on their way).
    void setListener(SocialListener* listener) { m_listener = listener; }
    SocialListener* getListener() const { return m_listener; }

    // The stand-in's account; nullopt (the default) means there is none. Changing it signs out.
    void setAccount(std::optional<SocialAccount> account);

    void login(const std::vector<std::string>& permissions = {kPermissionPublicProfile});
    void logout();
    bool isLoggedIn() const { return m_loggedIn; }
    void requestPermission(const std::vector<std::string>& permissions);
    void share(const SocialShareInfo& info);
    void api(const std::string& path, const std::string& tag);
    void fetchFriends();
    // The friends of the last successful fetch.
    const std::vector<SocialUser>& getFriends() const { return m_friends; }
    void requestInvitableFriends();
    void inviteFriendsWithInviteIds(const std::vector<std::string>& inviteIds, const std::string& title,
                                    const std::string& text);
    void inviteFriends(const std::string& appLinkUrl, const std::string& previewImageUrl);
    void getUserInfo();

    // Every share asked for, in order, whatever its outcome.
    const std::vector<SocialShareInfo>& getShareRequests() const { return m_shareRequests; }

private:
    SocialPlugin() = default;
    void deliver(std::function<void(SocialListener&)> call);
    bool signedIn() const { return m_loggedIn && m_account.has_value(); }

    bool m_initialized = false;
    SocialListener* m_listener = nullptr;
    std::optional<SocialAccount> m_account;
    bool m_loggedIn = false;
    std::vector<SocialUser> m_friends;
    std::vector<SocialShareInfo> m_shareRequests;
};

}  // namespace plugins
