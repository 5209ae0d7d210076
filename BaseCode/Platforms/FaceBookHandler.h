#pragma once
#include <string>
#include <vector>

#include "plugins/social/SocialListener.h"

// The framework's adapter to the social plug-in: logs every callback, collects invitable
// friends, and shares a screenshot with a link to the maker's other game.
class FaceBookHandler : public plugins::SocialListener {
public:
    static FaceBookHandler* getInstance();

    // After a screen capture into path: hands the file to the Java side and shares it.
    void afterCaptureScreen(bool succeeded, const std::string& path);
    // Every invitable friend received so far, in order of arrival.
    const std::vector<plugins::SocialUser>& getInvitableFriends() const { return m_invitableFriends; }

    void onLogin(bool isLogin, const std::string& msg) override;
    void onSharedSuccess(const std::string& message) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel() override;
    void onAPI(const std::string& tag, const std::string& jsonData) override;
    void onPermission(bool isLogin, const std::string& msg) override;
    void onFetchFriends(bool ok, const std::string& msg) override;
    void onRequestInvitableFriends(const plugins::SocialInvitableFriends& friends) override;
    void onInviteFriendsWithInviteIdsResult(bool result, const std::string& msg) override;
    void onInviteFriendsResult(bool result, const std::string& msg) override;
    void onGetUserInfo(const plugins::SocialUser& userInfo) override;

    ~FaceBookHandler() override;

private:
    FaceBookHandler();

    std::vector<plugins::SocialUser> m_invitableFriends;
};
