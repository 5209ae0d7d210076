/*
 * Drives the social plug-in and checks the log lines that the Facebook handler writes for each
 * answer. A command only queues its answer; drawing the next frame delivers it to the handler,
 * which logs it. Plug-in and handler are singletons that outlive a single test, so the fixture
 * resets the account and listener, and tests compare against counts taken beforehand. The
 * screenshot tests add a temporary picture and a Java method registered by the test, to follow a
 * capture from the handler to the share request.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "BuildSettings.h"
#include "LogCapture.h"
#include "Platforms/FaceBookHandler.h"
#include "engine/base/Director.h"
#include "java/JavaBridge.h"
#include "plugins/social/SocialPlugin.h"

namespace {

using Lines = std::vector<std::string>;
using plugins::SocialAccount;
using plugins::SocialPlugin;
using plugins::SocialUser;

// Gives each test a signed-out plug-in with the handler attached and an empty log. The log is
// cleared last in the set-up, so lines written while the singletons start do not count.
class FaceBookHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        handler = FaceBookHandler::getInstance();
        plugin().setAccount(std::nullopt);
        plugin().setListener(handler);
        plugin().init();
        log.clear();
    }
    void TearDown() override {
        // The handler is detached before the director goes, so an answer still waiting has no
        // listener.
        plugin().setListener(nullptr);
        plugin().setAccount(std::nullopt);
        engine::Director::destroyInstance();
    }
    static SocialPlugin& plugin() { return SocialPlugin::getInstance(); }
    // Answers of the plug-in arrive in the next frame.
    Lines nextFrame() {
        // Clearing first means the result holds just the lines of this one frame. Lines that a
        // command logs at once are dropped here, so tests for those read the log directly.
        log.clear();
        engine::Director::getInstance()->drawScene();
        return log.messages();
    }
    // Friend 200 has the app and friend 300 does not, which covers both wordings in the friend
    // list. The invitable friend 400 is kept in a list of its own.
    static SocialAccount account() {
        SocialAccount a;
        a.me = SocialUser("100", "Ann Lee", "Ann", "Lee", true, "ann@example.org");
        a.friends = {SocialUser("200", "Bo Ray", "Bo", "Ray", true), SocialUser("300", "Cy Doe", "Cy", "Doe", false)};
        a.invitableFriends = {SocialUser("400", "Di Fox", "Di", "Fox", false)};
        return a;
    }

    LogCapture log;
    FaceBookHandler* handler = nullptr;
};

// Each command still gets exactly one round of answers when nobody is signed in, and the error
// text travels through the callback that belongs to that command. Comparing the whole list of
// lines also catches extra ones.
TEST_F(FaceBookHandlerTest, WithoutAnAccountEveryCommandAnswersNotSignedIn) {
    plugin().login();
    EXPECT_TRUE(log.messages().empty()) << "answers wait for the main thread's next frame";
    EXPECT_EQ(nextFrame(), (Lines{"##FB onLogin: no, msg: not signed in", "login FB login failed"}));
    EXPECT_FALSE(plugin().isLoggedIn());

    plugin().requestPermission({SocialPlugin::kPermissionUserFriends});
    EXPECT_EQ(nextFrame(), (Lines{"##FB onPermission: 0, error: not signed in", "onPermission permission failed"}));

    plugin().share({});
    EXPECT_EQ(nextFrame(), (Lines{"##FB onSharedFailed:not signed in"}));

    plugin().api("me", "profile");
    EXPECT_EQ(nextFrame(), (Lines{"##FB onAPI: tag -> profile, json -> {\"error\":\"not signed in\"}"}));

    plugin().fetchFriends();
    EXPECT_EQ(nextFrame(), (Lines{"##FB onFetchFriends: 0 = not signed in", "fetch friends"}));

    plugin().inviteFriendsWithInviteIds({"1"}, "t", "x");
    EXPECT_EQ(nextFrame(), (Lines{"on invite friends with invite ids error= 'not signed in'"}));

    plugin().inviteFriends("link", "image");
    EXPECT_EQ(nextFrame(), (Lines{"on invite friends error= 'not signed in'"}));

    plugin().getUserInfo();
    // User info has no error text; a signed-out user shows up as empty fields and installed 0.
    EXPECT_EQ(nextFrame(), (Lines{"Facebook id:'' name:'' last_name:'' first_name:'' email:'' installed:'0'"}));
}

TEST_F(FaceBookHandlerTest, SignedInCallbacksLogTheirResults) {
    plugin().setAccount(account());
    plugin().login();
    EXPECT_EQ(nextFrame(), (Lines{"##FB onLogin: yes, msg: signed in", "login FB login success"}));

    plugin().requestPermission({SocialPlugin::kPermissionEmail});
    EXPECT_EQ(nextFrame(), (Lines{"##FB onPermission: 1, error: ", "onPermission permission success"}));

    plugin().api("me", "profile");
    EXPECT_EQ(nextFrame(), (Lines{"##FB onAPI: tag -> profile, json -> {\"id\":\"100\",\"name\":\"Ann Lee\"}"}));

    plugin().getUserInfo();
    // The installed value 1 comes from the true flag of the account's own user; compare the 0 of
    // the empty user when signed out.
    EXPECT_EQ(nextFrame(), (Lines{"Facebook id:'100' name:'Ann Lee' last_name:'Lee' first_name:'Ann' "
                                  "email:'ann@example.org' installed:'1'"}));

    plugin().inviteFriendsWithInviteIds({"400"}, "Play", "Join me");
    EXPECT_EQ(nextFrame(), (Lines{"on invite friends with invite ids ok= 'invitations sent'"}));
    plugin().inviteFriends("link", "image");
    EXPECT_EQ(nextFrame(), (Lines{"on invite friends ok= 'invitations sent'"}));
}

TEST_F(FaceBookHandlerTest, FetchedFriendsLogOneBlockOfSevenLinesEach) {
    plugin().setAccount(account());
    plugin().login();
    nextFrame();
    plugin().fetchFriends();
    // Each friend takes seven lines: separator, id, first name, last name, full name, app state
    // and a closing "##FB". Two friends make 14, and with the opening and the final line the frame
    // logs 16.
    const Lines expected = {
        "##FB onFetchFriends: 1 = friends fetched",
        "##FB> -------------------------------",
        "##FB>> 200",
        "##FB>> Bo",
        "##FB>> Ray",
        "##FB>> Bo Ray",
        "##FB>> app is installed",
        "##FB",
        "##FB> -------------------------------",
        "##FB>> 300",
        "##FB>> Cy",
        "##FB>> Doe",
        "##FB>> Cy Doe",
        "##FB>> app is not installed",
        "##FB",
        "fetch friends",
    };
    EXPECT_EQ(nextFrame(), expected);
}

TEST_F(FaceBookHandlerTest, InvitableFriendsAccumulateAndWarnOnlyWhileNoneArrived) {
    // The handler's list may already hold friends from an earlier test in the same process, so the
    // warning is expected only if it is empty now. Later checks use the size before the request
    // for the same reason.
    const bool noneYet = handler->getInvitableFriends().empty();
    // Calling the handler directly logs at once, without a frame in between.
    handler->onRequestInvitableFriends(plugins::SocialInvitableFriends());
    Lines expected = {"Request Inviteable Friends Begin", "Request Inviteable Friends End"};
    if (noneYet) expected.push_back("WARNING! Your Invitable Friends number is 0");
    EXPECT_EQ(log.messages(), expected);

    const size_t before = handler->getInvitableFriends().size();
    plugin().setAccount(account());
    plugin().login();
    nextFrame();
    plugin().requestInvitableFriends();
    EXPECT_EQ(nextFrame(), (Lines{"Request Inviteable Friends Begin", "Invitable friend: Di Fox",
                                  "Request Inviteable Friends End"}));
    ASSERT_EQ(handler->getInvitableFriends().size(), before + 1);
    EXPECT_EQ(handler->getInvitableFriends().back().getUserId(), "400");

    // An empty answer after a non-empty one: the list collected so far is not empty.
    log.clear();
    handler->onRequestInvitableFriends(plugins::SocialInvitableFriends());
    EXPECT_EQ(log.messages(), (Lines{"Request Inviteable Friends Begin", "Request Inviteable Friends End"}));
    EXPECT_EQ(handler->getInvitableFriends().size(), before + 1);
}

TEST_F(FaceBookHandlerTest, SharesLogTheirOutcome) {
    handler->onSharedSuccess("posted");
    handler->onSharedCancel();
    EXPECT_EQ(log.messages(), (Lines{"##FB onSharedSuccess:posted", "##FB onSharedCancel"}));
}

// Adds a real file as the screenshot and records each path that the handler passes to Java.
class ScreenshotShare : public FaceBookHandlerTest {
protected:
    void SetUp() override {
        FaceBookHandlerTest::SetUp();
        char pattern[] = "/tmp/quorvel_shot_XXXXXX";
        // mkstemp creates the file and fills in its name, so a picture exists at the path. The
        // open descriptor is not needed and is closed at once.
        const int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        close(fd);
        shot = pattern;
        // The plug-in keeps its share requests across tests, so new ones are counted from this
        // number.
        shares = plugin().getShareRequests().size();
        // Stands in for the Java method that takes one string and returns nothing. The lambda
        // holds this fixture's pointer, so TearDown has to clear the bridge before the fixture is
        // gone.
        java::JavaBridge::getInstance().registerStaticMethod(
            "com/vantor/Game/PlatformUtils", "captureScreen", "(Ljava/lang/String;)V",
            [this](const std::vector<java::JavaValue>& arguments) -> java::JavaValue {
                handedToJava.push_back(std::get<std::string>(arguments.at(0)));
                return {};
            });
    }
    void TearDown() override {
        java::JavaBridge::getInstance().clear();
        std::remove(shot.c_str());
        FaceBookHandlerTest::TearDown();
    }
    std::string shot;
    size_t shares = 0;
    std::vector<std::string> handedToJava;
};

TEST_F(ScreenshotShare, AFailedCaptureLogsThePathAndSharesNothing) {
    handler->afterCaptureScreen(false, shot);
    EXPECT_EQ(log.messages(), (Lines{"##FB afterCaptureScreen: " + shot}));
    EXPECT_EQ(plugin().getShareRequests().size(), shares);
    EXPECT_TRUE(handedToJava.empty());
    // A share that had been started after all would give its answer in this frame.
    EXPECT_TRUE(nextFrame().empty());
}

TEST_F(ScreenshotShare, ACaptureIsSharedWithALinkToTheOtherGame) {
    SocialAccount a = account();
    plugin().setAccount(a);
    plugin().login();
    nextFrame();
    log.clear();
    handler->afterCaptureScreen(true, shot);
    // The Java call and the share request both happen inside afterCaptureScreen. Only the
    // plug-in's answer waits for the next frame.
    EXPECT_EQ(handedToJava, (std::vector<std::string>{shot}));
    ASSERT_EQ(plugin().getShareRequests().size(), shares + 1);
    const plugins::SocialShareInfo& info = plugin().getShareRequests().back();
    EXPECT_EQ(info.type, 2);
    const std::string link =
        std::string("https://") + QUORVEL_STORE_WEB_HOST + "/store/apps/details?id=" + QUORVEL_OTHER_GAME_PACKAGE;
    EXPECT_EQ(info.link, link);
    EXPECT_EQ(info.title, "Vantor Studio");
    EXPECT_EQ(info.text, "");
    EXPECT_EQ(info.image, shot);
    // Only the first line is compared, so the handler may log more while it shares.
    EXPECT_EQ(log.messages().front(), "##FB afterCaptureScreen: " + shot);
    EXPECT_EQ(nextFrame(), (Lines{"##FB onSharedSuccess:" + link}));

    const std::pair<SocialAccount::ShareOutcome, const char*> outcomes[] = {
        {SocialAccount::ShareOutcome::Cancel, "##FB onSharedCancel"},
        {SocialAccount::ShareOutcome::Fail, "##FB onSharedFailed:share refused"},
    };
    // The outcome is part of the account, so each round sets the account again and signs in. The
    // extra frame uses up the login lines, which leaves only the share's answer for the
    // comparison.
    for (const auto& [outcome, line] : outcomes) {
        a.shareOutcome = outcome;
        plugin().setAccount(a);
        plugin().login();
        nextFrame();
        handler->afterCaptureScreen(true, shot);
        EXPECT_EQ(nextFrame(), (Lines{line}));
    }

    // The account still refuses shares from the last round, yet the answer names the missing
    // picture: the file is checked before the outcome applies.
    std::remove(shot.c_str());
    handler->afterCaptureScreen(true, shot);
    EXPECT_EQ(nextFrame(), (Lines{"##FB onSharedFailed:no picture at " + shot}));
}

// With no Java method registered, the handler must carry on to the plug-in. No account is set
// here, so the recorded request is answered with "not signed in".
TEST_F(ScreenshotShare, WithoutTheJavaSideTheShareStillGoesOut) {
    java::JavaBridge::getInstance().clear();
    handler->afterCaptureScreen(true, shot);
    EXPECT_EQ(plugin().getShareRequests().size(), shares + 1);
    EXPECT_EQ(nextFrame(), (Lines{"##FB onSharedFailed:not signed in"}));
}

TEST_F(FaceBookHandlerTest, AnswersStopWhenTheListenerIsRemoved) {
    plugin().login();
    // The login answer is already queued at this point. It is still not logged, so the listener is
    // looked up on delivery and not when the command is given.
    plugin().setListener(nullptr);
    EXPECT_TRUE(nextFrame().empty());
}

TEST(FaceBookHandlerLifetime, CreationAndDestructionAreLogged) {
    // A fresh process, so the instance is created inside the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FaceBookHandler::getInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "create facebook handler(.|\n)*destroy facebook handler");
}

}  // namespace
