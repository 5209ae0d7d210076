/*
 * Compares what FrameworkGlobals returns with and without a launched game. Without one it must
 * give fixed defaults; after AppEntry has launched and a few frames have run, it must follow
 * g_layerMgr and g_userInfo. The second test therefore writes to g_userInfo and reads the values
 * back through FrameworkGlobals without another launch.
 */
#include <gtest/gtest.h>

#include "Engine/AppEntry.h"
#include "Engine/FrameworkGlobals.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/User/UserInfo.h"
#include "LaunchFixture.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"

namespace {

class FrameworkGlobalsTest : public LaunchFixture {};

TEST_F(FrameworkGlobalsTest, WithoutTheGamesGlobalsTheFrameworkReadsTheDefaults) {
    // Released first, so that no game is there to supply values and the defaults show.
    GameEngine::release();
    EXPECT_EQ(FrameworkGlobals::mainLayer(), nullptr);
    EXPECT_FALSE(FrameworkGlobals::isMusicOn());
    EXPECT_FALSE(FrameworkGlobals::isSoundOn());
    EXPECT_EQ(FrameworkGlobals::gameLanguage(), -1);
}

TEST_F(FrameworkGlobalsTest, TheFrameworkReadsTheLaunchedGamesScreenAndPlayerSwitches) {
    engine::Director::getInstance()->setView(std::make_unique<engine::View>("test", engine::Size(1280, 720), false));
    app = std::make_unique<AppEntry>();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    for (int i = 0; i < 3; ++i) engine::Director::getInstance()->drawScene();
    ASSERT_NE(g_layerMgr->getMainLayer(), nullptr);
    EXPECT_EQ(FrameworkGlobals::mainLayer(), g_layerMgr->getMainLayer());

    struct Switches {
        int music, sound;
        bool musicOn, soundOn;
    };
    // Only the stored value 1 means on.
    for (const Switches& s :
         {Switches{1, 0, true, false}, Switches{0, 1, false, true}, Switches{2, -1, false, false}}) {
        g_userInfo->enableMusic = s.music;
        g_userInfo->enableSound = s.sound;
        EXPECT_EQ(FrameworkGlobals::isMusicOn(), s.musicOn) << s.music;
        EXPECT_EQ(FrameworkGlobals::isSoundOn(), s.soundOn) << s.sound;
    }
    // 0 differs from the -1 returned without a game, so it can't be mistaken for the default.
    g_userInfo->languageGame = 0;
    EXPECT_EQ(FrameworkGlobals::gameLanguage(), 0);
}

}  // namespace
