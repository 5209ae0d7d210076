#pragma once
#include <vector>

#include "plugins/social/SocialUser.h"

namespace plugins {

// The answer to an invitable-friends request: people who can be invited to the application.
class SocialInvitableFriends {
public:
    SocialInvitableFriends() = default;
    explicit SocialInvitableFriends(std::vector<SocialUser> users) : m_users(std::move(users)) {}
    const std::vector<SocialUser>& getUsers() const { return m_users; }

private:
    std::vector<SocialUser> m_users;
};

}  // namespace plugins
