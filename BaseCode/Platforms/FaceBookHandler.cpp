/*
 * Receives the social plug-in's callbacks in one process-wide object and starts a photo share once
 * a screenshot is ready. Most callbacks end in log lines; the exception is the list of invitable
 * friends, which grows with each reply and is the only state held here. The share path runs from
 * afterCaptureScreen through PlatformUtils, which gets the file path and supplies the link, to the
 * plug-in.
 */
#include "Platforms/FaceBookHandler.h"

#include "BuildSettings.h"
#include "Platforms/PlatformUtils.h"
#include "Utils/Log.h"
#include "plugins/social/SocialPlugin.h"

namespace {
// Both helpers return string literals, whose storage lasts for the whole run, so the pointers can
// go straight into a log call.
const char* okOrError(bool ok) { return ok ? "ok" : "error"; }
const char* successOrFailed(bool ok) { return ok ? "success" : "failed"; }
}  // namespace

FaceBookHandler* FaceBookHandler::getInstance() {
    // Built on the first call, which C++ makes thread-safe, and destroyed at program exit.
    static FaceBookHandler instance;
    return &instance;
}

FaceBookHandler::FaceBookHandler() { QLOG("create facebook handler"); }

FaceBookHandler::~FaceBookHandler() { QLOG("destroy facebook handler"); }

void FaceBookHandler::afterCaptureScreen(bool succeeded, const std::string& path) {
    QLOG("##FB afterCaptureScreen: %s", path.c_str());
    // The path is logged before this test, so a failed capture still leaves a trace, but nothing
    // is handed over or shared.
    if (!succeeded) return;
    BaseCode::PlatformUtils::captureScreen(path);
    plugins::SocialShareInfo info;
    info.type = plugins::SocialShareInfo::kPhoto;
    // The store's web page of the other game, as the rating link's second address.
    info.link = BaseCode::PlatformUtils::rateAddresses(QUORVEL_OTHER_GAME_PACKAGE).back();
    info.title = "Vantor Studio";
    info.image = path;
    plugins::SocialPlugin::getInstance().share(info);
}

void FaceBookHandler::onLogin(bool isLogin, const std::string& msg) {
    QLOG("##FB onLogin: %s, msg: %s", isLogin ? "yes" : "no", msg.c_str());
    // The explicit std::string is needed because two C strings cannot be joined with +. A false
    // isLogin logs "login failed".
    QLOG("login FB %s", (std::string("login ") + successOrFailed(isLogin)).c_str());
}

void FaceBookHandler::onSharedSuccess(const std::string& message) { QLOG("##FB onSharedSuccess:%s", message.c_str()); }

void FaceBookHandler::onSharedFailed(const std::string& message) { QLOG("##FB onSharedFailed:%s", message.c_str()); }

void FaceBookHandler::onSharedCancel() { QLOG("##FB onSharedCancel"); }

void FaceBookHandler::onAPI(const std::string& tag, const std::string& jsonData) {
    // The JSON is logged as text, neither parsed nor stored.
    QLOG("##FB onAPI: tag -> %s, json -> %s", tag.c_str(), jsonData.c_str());
}

void FaceBookHandler::onPermission(bool isLogin, const std::string& msg) {
    QLOG("##FB onPermission: %d, error: %s", isLogin, msg.c_str());
    QLOG("onPermission %s", (std::string("permission ") + successOrFailed(isLogin)).c_str());
}

void FaceBookHandler::onFetchFriends(bool ok, const std::string& msg) {
    QLOG("##FB %s: %d = %s", "onFetchFriends", ok, msg.c_str());
    // The friends are read from the plug-in, not from the callback's arguments, and are not added
    // to the invitable list.
    for (const plugins::SocialUser& user : plugins::SocialPlugin::getInstance().getFriends()) {
        QLOG("##FB> -------------------------------");
        QLOG("##FB>> %s", user.getUserId().c_str());
        QLOG("##FB>> %s", user.getFirstName().c_str());
        QLOG("##FB>> %s", user.getLastName().c_str());
        QLOG("##FB>> %s", user.getName().c_str());
        QLOG("##FB>> %s", user.isInstalled() ? "app is installed" : "app is not installed");
        QLOG("##FB");
    }
    QLOG("fetch friends");
}

void FaceBookHandler::onRequestInvitableFriends(const plugins::SocialInvitableFriends& friends) {
    QLOG("Request Inviteable Friends Begin");
    for (const plugins::SocialUser& user : friends.getUsers()) {
        // Entries are appended without a duplicate check: replies of 25 and 10 friends leave 35,
        // and a friend sent twice is listed twice. Appending can reallocate, so references to
        // elements obtained through getInvitableFriends must not be kept across this callback.
        m_invitableFriends.push_back(user);
        QLOG("Invitable friend: %s", user.getName().c_str());
    }
    QLOG("Request Inviteable Friends End");
    // This tests the whole list, so an empty reply after a filled one gives no warning.
    if (m_invitableFriends.empty()) QLOG("WARNING! Your Invitable Friends number is 0");
}

void FaceBookHandler::onInviteFriendsWithInviteIdsResult(bool result, const std::string& msg) {
    // A true result with the message "done" logs "ok= 'done'".
    QLOG("on invite friends with invite ids %s= '%s'", okOrError(result), msg.c_str());
}

void FaceBookHandler::onInviteFriendsResult(bool result, const std::string& msg) {
    QLOG("on invite friends %s= '%s'", okOrError(result), msg.c_str());
}

void FaceBookHandler::onGetUserInfo(const plugins::SocialUser& userInfo) {
    QLOG("Facebook id:'%s' name:'%s' last_name:'%s' first_name:'%s' email:'%s' installed:'%d'",
         userInfo.getUserId().c_str(), userInfo.getName().c_str(), userInfo.getLastName().c_str(),
         userInfo.getFirstName().c_str(), userInfo.getEmail().c_str(), userInfo.isInstalled());
}
