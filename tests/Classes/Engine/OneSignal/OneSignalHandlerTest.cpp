/*
 * Checks that push notification callbacks are logged, that the user id is stored and that it is
 * handed to an optional hook. The first tests call the handler directly, while the last one
 * connects it to the push plugin and draws frames so that the plugin makes the calls itself. The
 * handler, the hook and the plugin are shared by the process, so the tests reset what they change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/OneSignal/OneSignalHandler.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "plugins/push/Push.h"

namespace {

// Every test gets the same handler, so a user id stored by one is still there in the next.
OneSignalHandler& handler() { return *OneSignalHandler::getInstance(); }

TEST(OneSignalHandlerTest, EveryCallbackIsLogged) {
    LogCapture log;
    handler().onSendTag(true, "level", "stored");
    handler().onGetTags("{\"level\":\"4\"}");
    handler().onPostNotification(false, "no channel");
    handler().onNotification(true, "hello", "{}");
    handler().onNotification(false, "bye", "");
    EXPECT_EQ(log.countMessage("onSendTag: success=1, key=level, message=stored"), 1);
    EXPECT_EQ(log.countMessage("onGetTags json={\"level\":\"4\"}"), 1);
    EXPECT_EQ(log.countMessage("onPostNotification: success=no, message=no channel"), 1);
    EXPECT_EQ(log.countMessage("onNotification isActive=yes, message=hello, additionalData={}"), 1);
    EXPECT_EQ(log.countMessage("onNotification isActive=no, message=bye, additionalData="), 1);
}

TEST(OneSignalHandlerTest, IdsAreRecordedAndHandedToTheHookWhenSet) {
    LogCapture log;
    // Cleared first so that this call takes the path without a hook, where the id must still be
    // stored.
    update_user_id_fun = nullptr;
    handler().onIdsAvailable("user-1", "token-1");
    EXPECT_EQ(OneSignalHandler::getPushUserId(), "user-1");
    EXPECT_EQ(log.countMessage("onIdsAvailable: userId='user-1', pushToken='token-1'"), 1);

    std::vector<std::string> seen;
    update_user_id_fun = [&seen](const std::string& id) { seen.push_back(id); };
    handler().onIdsAvailable("user-2", "");
    // The hook holds a reference to seen, so it has to go before seen leaves scope.
    update_user_id_fun = nullptr;
    EXPECT_EQ(OneSignalHandler::getPushUserId(), "user-2");
    EXPECT_EQ(seen, std::vector<std::string>{"user-2"});
}

TEST(OneSignalHandlerTest, ThePushServiceReportsItsUserThroughTheHandler) {
    TempDir dir;
    // A new director and a temporary writable path keep files and pending work from earlier runs
    // out of this one.
    engine::Director::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(dir.path().string());
    auto& push = plugins::Push::getInstance();
    push.reset();
    push.setListener(OneSignalHandler::getInstance());
    push.init();
    engine::Director::getInstance()->drawScene();
    engine::Director::getInstance()->drawScene();
    EXPECT_EQ(OneSignalHandler::getPushUserId(), push.getUserId());
    push.postNotification("tile", "{\"x\":1}");
    // The capture starts after the post and still sees both lines, because the plugin reports
    // during the following frames and not inside postNotification.
    LogCapture log;
    engine::Director::getInstance()->drawScene();
    engine::Director::getInstance()->drawScene();
    EXPECT_EQ(log.countMessage("onPostNotification: success=yes, message=tile"), 1);
    EXPECT_EQ(log.countMessage("onNotification isActive=yes, message=tile, additionalData={\"x\":1}"), 1);
    // The plugin outlives the test, so it must not keep this listener or any state that points to
    // the temporary folder.
    push.reset();
    push.setListener(nullptr);
    engine::Director::destroyInstance();
}

}  // namespace
