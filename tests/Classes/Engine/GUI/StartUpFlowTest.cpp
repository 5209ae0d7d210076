/*
 * Launches the whole application and follows it from the logo through loading to the game screen.
 * The test draws frames until the log shows the last expected message or the time runs out, then
 * compares the positions of key log lines to prove the order of events. Shared engine and language
 * state is cleared on both sides, so nothing loaded by another test can satisfy the checks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Animation/AnimationMgr.h"
#include "Engine/AppEntry.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "LaunchFixture.h"
#include "LogCapture.h"
#include "Resources/EncryptManager.h"
#include "Resources/LocalizedString.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TaskPool.h"
#include "engine/io/UserDefault.h"
#include "engine/skeletal/ArmatureFactory.h"

namespace {

class StartUpFlowTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        engine::ArmatureFactory::destroyInstance();
        LocalizedString::clear();
    }
    void releaseMore() override {
        engine::TaskPool::destroyInstance();
        engine::ArmatureFactory::destroyInstance();
        EncryptManager::getInstance()->setEnabledEncrypto(false);
        LocalizedString::clear();
    }
    // Index of the first line whose message is text, or -1.
    static int lineOf(const std::vector<std::string>& lines, const std::string& text) {
        // Only the end of a line is compared, so whatever the log puts before the message is
        // ignored. The length check comes first because the subtraction would wrap around for a
        // line shorter than text.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].size() >= text.size() &&
                lines[i].compare(lines[i].size() - text.size(), text.size(), text) == 0)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(StartUpFlowTest, LogoThenLoadingThenTheRequestForTheGameScreen) {
    LogCapture log;
    // The view has to be set before the launch, since the application creates one of its own when
    // it finds none.
    engine::Director::getInstance()->setView(std::make_unique<engine::View>("test", engine::Size(1280, 720), false));
    app = std::make_unique<AppEntry>();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    EXPECT_EQ(g_layerMgr->getMainLayerId(), 1);
    EXPECT_EQ(g_animationMgr->getArmatureName("efxLogoStudio"), "Logo33");
    EXPECT_EQ(LocalizedString::get("EN_LEVEL", ""), "Level: ") << "both language files are loaded";

    auto* director = engine::Director::getInstance();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The number of frames needed is not fixed, so the loop watches the log. After 30 seconds it
    // gives up, shown stays -1 and the last order check fails.
    while (lineOf(log.lines(), "updateByAction 1002 - 4") < 0 && std::chrono::steady_clock::now() < giveUp) {
        director->drawScene();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // One copy serves every lookup, so all the positions refer to the same list.
    const auto lines = log.lines();
    const int logo = lineOf(lines, "BaseLayer onEnter 1");
    const int loadingEnters = lineOf(lines, "onEnter loading");
    const int start = lineOf(lines, "start loading");
    const int firstFile = lineOf(lines, "file name res/GUILoading/bgBar.png");
    const int lastFile = lineOf(lines, "file name res/GUIDialog/imgBG.png");
    const int done = lineOf(lines, "updateByAction 1001 - 2");
    const int shown = lineOf(lines, "updateByAction 1002 - 4");
    // Only the first position needs a check against -1. Each later one must be greater than the
    // one before, so a missing line breaks the chain.
    EXPECT_GE(logo, 0);
    EXPECT_LT(logo, loadingEnters);
    EXPECT_LT(loadingEnters, start);
    EXPECT_LT(start, firstFile);
    // A distance of 75 means 76 lines counting both ends, so an extra or missing line between the
    // first and last file fails here.
    EXPECT_EQ(lastFile - firstFile, 75);
    EXPECT_LT(lastFile, done);
    EXPECT_LT(done, shown);
    EXPECT_EQ(g_layerMgr->getMainLayerId(), 4) << "the game screen takes over";
}

}  // namespace
