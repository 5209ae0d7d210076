/*
 * Plays a social network out of m_account: a command works out its answer at once from the sign-in
 * state and passes it to deliver, which runs it later on the main thread. A logout or account
 * change after the command therefore does not alter an answer already on its way. An account has
 * to be set before login can succeed, and the other commands need that login.
 */
#include "plugins/social/SocialPlugin.h"

#include <sys/stat.h>

#include "engine/base/Director.h"
#include "engine/base/JsonText.h"

namespace plugins {
namespace {
using engine::jsonEscaped;

// False for a missing path and for a folder; a symbolic link counts as what it points to.
bool isFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

SocialPlugin& SocialPlugin::getInstance() {
    static SocialPlugin instance;
    return instance;
}

void SocialPlugin::init() { m_initialized = true; }

void SocialPlugin::setAccount(std::optional<SocialAccount> account) {
    m_account = std::move(account);
    // The login and the fetched friends belonged to the previous account.
    m_loggedIn = false;
    m_friends.clear();
}

void SocialPlugin::deliver(std::function<void(SocialListener&)> call) {
    engine::Director::getInstance()->performFunctionInMainThread([this, call = std::move(call)] {
        // Read when the answer runs, so a listener set after the command still receives it.
        if (m_listener) call(*m_listener);
    });
}

void SocialPlugin::login(const std::vector<std::string>&) {
    if (!m_account) {
        deliver([](SocialListener& l) { l.onLogin(false, kNotSignedIn); });
        return;
    }
    m_loggedIn = true;
    deliver([](SocialListener& l) { l.onLogin(true, "signed in"); });
}

// Sends no answer and keeps the account, so a later login succeeds again.
void SocialPlugin::logout() {
    m_loggedIn = false;
    m_friends.clear();
}

void SocialPlugin::requestPermission(const std::vector<std::string>&) {
    const bool granted = signedIn();
    deliver([granted](SocialListener& l) { l.onPermission(granted, granted ? "" : kNotSignedIn); });
}

void SocialPlugin::share(const SocialShareInfo& info) {
    // Recorded before any check, so refused shares are listed too.
    m_shareRequests.push_back(info);
    if (!signedIn()) {
        deliver([](SocialListener& l) { l.onSharedFailed(kNotSignedIn); });
        return;
    }
    // Comes before the account's chosen outcome: a missing picture fails even when that outcome is
    // Succeed or Cancel.
    if (info.type == SocialShareInfo::kPhoto && !isFile(info.image)) {
        deliver([image = info.image](SocialListener& l) { l.onSharedFailed("no picture at " + image); });
        return;
    }
    switch (m_account->shareOutcome) {
        case SocialAccount::ShareOutcome::Succeed:
            deliver([link = info.link](SocialListener& l) { l.onSharedSuccess(link); });
            break;
        case SocialAccount::ShareOutcome::Fail:
            deliver([](SocialListener& l) { l.onSharedFailed("share refused"); });
            break;
        case SocialAccount::ShareOutcome::Cancel: deliver([](SocialListener& l) { l.onSharedCancel(); }); break;
    }
}

// Errors use the same onAPI answer, as a JSON object with an "error" member. Names are escaped
// because a quote in one would break the text.
void SocialPlugin::api(const std::string& path, const std::string& tag) {
    std::string json;
    if (!signedIn())
        json = std::string("{\"error\":\"") + kNotSignedIn + "\"}";
    else if (path == "me")
        json = "{\"id\":\"" + jsonEscaped(m_account->me.getUserId()) + "\",\"name\":\"" +
               jsonEscaped(m_account->me.getName()) + "\"}";
    else
        json = "{\"data\":[]}";
    deliver([tag, json](SocialListener& l) { l.onAPI(tag, json); });
}

void SocialPlugin::fetchFriends() {
    if (!signedIn()) {
        deliver([](SocialListener& l) { l.onFetchFriends(false, kNotSignedIn); });
        return;
    }
    // Stored at once, so getFriends returns the new list before the listener is told.
    m_friends = m_account->friends;
    deliver([](SocialListener& l) { l.onFetchFriends(true, "friends fetched"); });
}

void SocialPlugin::requestInvitableFriends() {
    // When signed out the answer is an empty list, without an error text.
    SocialInvitableFriends friends(signedIn() ? m_account->invitableFriends : std::vector<SocialUser>{});
    deliver([friends = std::move(friends)](SocialListener& l) { l.onRequestInvitableFriends(friends); });
}

void SocialPlugin::inviteFriendsWithInviteIds(const std::vector<std::string>& inviteIds, const std::string&,
                                              const std::string&) {
    // An empty list of identifiers counts as a failure; the message tells it apart from being
    // signed out, which is tested first.
    const bool sent = signedIn() && !inviteIds.empty();
    const std::string message = !signedIn() ? kNotSignedIn : sent ? "invitations sent" : "nobody to invite";
    deliver([sent, message](SocialListener& l) { l.onInviteFriendsWithInviteIdsResult(sent, message); });
}

void SocialPlugin::inviteFriends(const std::string&, const std::string&) {
    const bool sent = signedIn();
    deliver([sent](SocialListener& l) { l.onInviteFriendsResult(sent, sent ? "invitations sent" : kNotSignedIn); });
}

void SocialPlugin::getUserInfo() {
    // When signed out the listener gets a default-constructed user.
    SocialUser user = signedIn() ? m_account->me : SocialUser();
    deliver([user = std::move(user)](SocialListener& l) { l.onGetUserInfo(user); });
}

}  // namespace plugins
