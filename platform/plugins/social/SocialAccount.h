#pragma once
#include <vector>

#include "plugins/social/SocialUser.h"

namespace plugins {

// The account the desktop stand-in pretends to be signed in to (tests and demos set one).
struct SocialAccount {
    enum class ShareOutcome { Succeed, Fail, Cancel };

    SocialUser me;
    std::vector<SocialUser> friends;
    std::vector<SocialUser> invitableFriends;
    ShareOutcome shareOutcome = ShareOutcome::Succeed;
};

}  // namespace plugins
