/*
 * Checks what a launch sets up and how the frame loop behaves afterwards. Most tests call
 * launchOn, which installs a view of a chosen size and starts the application, and then look at
 * the director, the scheduler and the game's globals. Others pause the application, launch it
 * twice or destroy the loop to see that the schedule follows. Time passes only through drawScene,
 * so each test decides how many frames the queue sees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Animation/AnimationMgr.h"
#include "BaseMessage/HandlerMessage.h"
#include "BaseMessage/ProcessHandler.h"
#include "BaseMessage/Subject.h"
#include "Engine/AppEntry.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/Platform/Platformutils.h"
#include "Engine/User/UserInfo.h"
#include "Game/Logic/GameLogic.h"
#include "LaunchFixture.h"
#include "Network/IceNetwork.h"
#include "Resources/GameSound.h"
#include "Resources/SoundMgr.h"
#include "engine/base/Director.h"
#include "engine/device/Device.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

class LaunchTest : public LaunchFixture {
protected:
    void launchOn(float width, float height, bool retina) {
        // The view must be in place before the launch, which derives the resolution policy and the
        // content scale from it.
        engine::Director::getInstance()->setView(
            std::make_unique<engine::View>("test", engine::Size(width, height), retina));
        app = std::make_unique<AppEntry>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }
};

TEST_F(LaunchTest, SurfaceAttributes) {
    AppEntry entry;
    const auto attributes = entry.surfaceAttributes();
    EXPECT_EQ(attributes.red + attributes.green + attributes.blue + attributes.alpha, 32);
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(attributes.stencil, 8);
    EXPECT_EQ(attributes.multisamplingCount, 0);
    // Constructing the entry is enough to make it the current application. It is never launched
    // here.
    EXPECT_EQ(engine::Application::getInstance(), &entry);
}

TEST_F(LaunchTest, ViewPoliciesAndContentScale) {
    struct Case {
        float width, height;
        bool retina;
        engine::ResolutionPolicy policy;
        float winWidth, winHeight, scale;
    };
    // With a fixed height the width follows from the shape: 2048 by 1536 gives 720 * 2048 / 1536 =
    // 960, and its scale of 0.75 equals 960 / 1280. The wider 2560 by 1080 gives about 1706.7 and
    // keeps a scale of 1. The retina case fixes the width at 1280, so its height is 1280 * 960 /
    // 1280 = 960.
    const std::vector<Case> cases = {
        {1920, 1080, false, engine::ResolutionPolicy::FixedHeight, 1280, 720, 1.0f},
        {2048, 1536, false, engine::ResolutionPolicy::FixedHeight, 960, 720, 0.75f},
        {1280, 960, true, engine::ResolutionPolicy::FixedWidth, 1280, 960, 1.0f},
        {2560, 1080, false, engine::ResolutionPolicy::FixedHeight, 2560.0f * 720 / 1080, 720, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.retina ? " retina" : ""));
        launchOn(c.width, c.height, c.retina);
        auto* director = engine::Director::getInstance();
        EXPECT_EQ(director->getResolutionPolicy(), c.policy);
        EXPECT_FLOAT_EQ(director->getWinSize().width, c.winWidth);
        EXPECT_FLOAT_EQ(director->getWinSize().height, c.winHeight);
        EXPECT_FLOAT_EQ(director->getContentScaleFactor(), c.scale);
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
        EXPECT_FALSE(director->isDisplayStats());
        // Run by hand so that each size gets a launch from a clean state. The last SetUp leaves a
        // state for the framework's own TearDown to release.
        TearDown();
        SetUp();
    }
}

TEST_F(LaunchTest, CreatesAViewNamedAfterTheGameWhenNoneExists) {
    // launchOn is not used because it would supply the view that has to be missing here.
    app = std::make_unique<AppEntry>();
    app->applicationDidFinishLaunching();
    ASSERT_NE(engine::Director::getInstance()->getView(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getView()->getName(), "Quorvel");
}

TEST_F(LaunchTest, AppendsTheSearchPathsInOrder) {
    launchOn(1280, 720, false);
    const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
    // Stops the test before end() - 4 could point in front of the list. Only the last four entries
    // are compared, as the launch appends to whatever paths are there.
    ASSERT_GE(paths.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(paths.end() - 4, paths.end()),
              (std::vector<std::string>{"Quorvel", "Quorvel/res", "Quorvel/armature", "/"}));
}

TEST_F(LaunchTest, CreatesEveryGlobalKeepsTheScreenOnAndResolvesTheLanguage) {
    launchOn(1280, 720, false);
    EXPECT_TRUE(g_game && g_observers && g_handlerMsg && g_soundMgr && g_network && g_gameSound && g_layerMgr &&
                g_userInfo && g_logic && g_processHandler && g_animationMgr);
    EXPECT_TRUE(g_network->isRunning());
    EXPECT_TRUE(engine::Device::isKeepScreenOn());
    EXPECT_EQ(g_userInfo->languageGame, PlatformUtils::getSystemLanguage());
    EXPECT_EQ(resource.size(), 1u);
    EXPECT_EQ(resource[0][0], "efxLogoStudio");
}

TEST_F(LaunchTest, FrameLoopRunsEveryFrameAndDrivesTheQueue) {
    launchOn(1280, 720, false);
    auto* director = engine::Director::getInstance();
    EXPECT_TRUE(director->getScheduler()->isScheduled(GameClient::kUpdateKey, g_game.get()));
    struct Counter : Observer {
        int calls = 0;
        void onNotify(std::shared_ptr<void>) override { ++calls; }
    };
    auto counter = std::make_shared<Counter>();
    g_observers->addObserver(1, counter);
    // The delays are about 0.0157, 0.0323 and 0.0490 seconds, a millisecond short of one, two and
    // three frames at 60 a second. One process is thus due in each frame, and the margin keeps
    // rounding from pushing it into the next.
    for (int i = 0; i < 3; ++i) g_processHandler->addParallelProcess(i, (i + 1) / 60.0f - 0.001f, nullptr);
    director->drawScene();
    EXPECT_EQ(counter->calls, 1);
    director->drawScene();
    director->drawScene();
    EXPECT_EQ(counter->calls, 3);
}

TEST_F(LaunchTest, BackgroundStopsFramesAndForegroundResumesThem) {
    launchOn(1280, 720, false);
    auto* director = engine::Director::getInstance();
    // The message needs two frames. The first is drawn before the pause, the ten in the background
    // must not count, and the one after the return finishes it, which leaves -1 for no current
    // message.
    g_handlerMsg->addMessageByFrame(1000, 2, nullptr);
    director->drawScene();
    app->applicationDidEnterBackground();
    for (int i = 0; i < 10; ++i) director->drawScene();
    EXPECT_EQ(g_handlerMsg->getCurMsgId(), 1000);
    app->applicationWillEnterForeground();
    director->drawScene();
    EXPECT_EQ(g_handlerMsg->getCurMsgId(), -1);
}

TEST_F(LaunchTest, SecondLaunchReplacesTheFrameLoopAndEverySingleton) {
    launchOn(1280, 720, false);
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    const GameClient* first = g_game.get();
    // Ten seconds is far longer than the test draws, so this message can vanish only along with
    // its queue.
    g_handlerMsg->addMessage(5, 10.0f, nullptr);
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    EXPECT_EQ(g_handlerMsg->getCurMsgId(), -1);  // a new, empty queue
    // The new loop may be allocated at the address of the old one. The pointers are then equal,
    // and asking about first would really ask about the new loop.
    if (g_game.get() != first) {
        EXPECT_FALSE(scheduler->isScheduled(GameClient::kUpdateKey, first));
    }
    EXPECT_TRUE(scheduler->isScheduled(GameClient::kUpdateKey, g_game.get()));
}

TEST_F(LaunchTest, DestroyingTheFrameLoopUnschedulesIt) {
    launchOn(1280, 720, false);
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    // After the reset this pointer serves only as a key for the lookup and must not be
    // dereferenced.
    const GameClient* loop = g_game.get();
    g_game.reset();
    EXPECT_FALSE(scheduler->isScheduled(GameClient::kUpdateKey, loop));
    // A frame must still run when the loop is gone, which would fail if the scheduler kept a
    // callback into it.
    engine::Director::getInstance()->drawScene();
}

TEST_F(LaunchTest, ConnectServerWithoutNetworkDoesNothing) {
    GameEngine::connectServer("127.0.0.1", "56000");
    g_network = IceNetwork::create();
    // The network object now exists but has not been started, and this call is what gets it
    // running.
    GameEngine::connectServer("127.0.0.1", "56000");
    EXPECT_TRUE(g_network->isRunning());
    GameEngine::connectServer("127.0.0.1", "56000");  // running: reconnects
    EXPECT_TRUE(g_network->isRunning());
}

}  // namespace
