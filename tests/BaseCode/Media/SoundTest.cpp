/*
 * Checks the sound manager and the game's sound layer on top of it against a silent audio engine
 * that records each call. Effects are preloaded by worker tasks, but their completions are
 * delivered only when the Director draws a frame, so tests control the moment with
 * finishPreloads(). The outcome is read from the recorded operations, the loaded count and a
 * callback. The music and sound switches come from the global g_userInfo.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/User/UserInfo.h"
#include "Resources/GameSound.h"
#include "Resources/SoundMgr.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TaskPool.h"

namespace {

using engine::AudioCall;
using engine::TaskPool;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        engine::FileUtils::setDelegate(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
        auto silent = std::make_unique<engine::SilentAudioEngine>();
        // The raw pointer is taken before ownership moves to AudioEngine; it is valid only until
        // the next setInstance.
        audio = silent.get();
        engine::AudioEngine::setInstance(std::move(silent));
        g_soundMgr = SoundMgr::create();
        g_gameSound = GameSound::create();
        g_userInfo = UserInfo::create();
    }
    void TearDown() override {
        TaskPool::destroyInstance();
        g_userInfo.reset();
        g_gameSound.reset();
        g_soundMgr.reset();
        engine::AudioEngine::setInstance(nullptr);
        engine::Director::destroyInstance();
    }
    // Waits for the workers, then runs one frame, in which every completion is delivered.
    void finishPreloads() {
        while (TaskPool::getInstance()->pendingTasks(TaskPool::TaskType::Other) != 0) std::this_thread::yield();
        engine::Director::getInstance()->drawScene();
    }
    int count(const std::string& operation) const {
        const auto ops = audio->operations();
        return static_cast<int>(std::count(ops.begin(), ops.end(), operation));
    }
    static std::string full(const std::string& file) {
        return engine::FileUtils::getInstance()->fullPathForFilename(file);
    }

    engine::SilentAudioEngine* audio = nullptr;
};

TEST_F(SoundTest, PreloadCallbackRunsOnceOnTheMainThreadAndNeverOnASecondPreload) {
    int calls = 0;
    g_soundMgr->preloadSound(sounds);
    // Setting the callback after the preload has begun is early enough, since no completion
    // arrives before a frame is drawn.
    g_soundMgr->setCallback([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    finishPreloads();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g_soundMgr->getLoadedEffectCount(), 8);
    const auto preloaded = audio->preloadedEffects();
    // The engine records full paths, so the relative names have to be resolved before comparing.
    for (const std::string& file : sounds) EXPECT_TRUE(preloaded.count(full(file))) << file;

    g_soundMgr->preloadSound(sounds);
    finishPreloads();
    // The count goes on from 8 to 16 instead of starting again, and the callback stays silent the
    // second time.
    EXPECT_EQ(g_soundMgr->getLoadedEffectCount(), 16);
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundTest, EmptyPreloadEnqueuesNothing) {
    int calls = 0;
    g_soundMgr->setCallback([&] { ++calls; });
    // Without files there is no task and no completion, so the callback waits until loadDone() is
    // called directly.
    g_soundMgr->preloadSound({});
    EXPECT_EQ(TaskPool::getInstance()->pendingTasks(TaskPool::TaskType::Other), 0u);
    engine::Director::getInstance()->drawScene();
    EXPECT_EQ(calls, 0);
    g_soundMgr->loadDone();
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundTest, CompletionsAfterTheManagerIsGoneDoNothing) {
    bool called = false;
    g_soundMgr->preloadSound(sounds);
    g_soundMgr->setCallback([&] { called = true; });
    while (TaskPool::getInstance()->pendingTasks(TaskPool::TaskType::Other) != 0) std::this_thread::yield();
    // The tasks are finished but not yet delivered, so the next frame delivers completions whose
    // manager no longer exists.
    g_soundMgr.reset();
    engine::Director::getInstance()->drawScene();
    EXPECT_FALSE(called);
}

TEST_F(SoundTest, ManagerCallsTheAudioPlayer) {
    g_soundMgr->preloadMusic("sound/background.mp3");
    g_soundMgr->playMusic("sound/background.mp3");
    g_soundMgr->pauseMusic();
    g_soundMgr->resumeMusic();
    g_soundMgr->stopMusic();
    g_soundMgr->playEffectSound("sound/ButtonClick.mp3");
    // Music reaches the player with its full path, while the effect's name is passed on unchanged.
    const std::string music = full("sound/background.mp3");
    const std::vector<AudioCall> expected = {
        {"preloadBackgroundMusic", music}, {"playBackgroundMusic", music, true},
        {"pauseBackgroundMusic"},          {"resumeBackgroundMusic"},
        {"stopBackgroundMusic"},           {"playEffect", "sound/ButtonClick.mp3", false, 1.0f, 0.0f, 1.0f},
    };
    EXPECT_EQ(audio->calls(), expected);
}

TEST_F(SoundTest, SwitchesCountOnlyWhenExactlyOne) {
    struct Case {
        int value;
        bool on;
    };
    // A switch is not a plain truth test: 2 and -1 count as off, just like 0.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.value);
        // Counts are per case, so calls from the previous value have to go first.
        audio->clearCalls();
        g_userInfo->enableMusic = c.value;
        g_userInfo->enableSound = c.value;
        g_gameSound->playMusic();
        g_gameSound->pauseMusic();
        g_gameSound->resumeMusic();
        g_gameSound->playEffectSound("sound/select-unit.mp3");
        g_gameSound->stopMusic();
        const int expectedWhenOn = c.on ? 1 : 0;
        EXPECT_EQ(count("playBackgroundMusic"), expectedWhenOn);
        EXPECT_EQ(count("pauseBackgroundMusic"), expectedWhenOn);
        EXPECT_EQ(count("resumeBackgroundMusic"), expectedWhenOn);
        EXPECT_EQ(count("playEffect"), expectedWhenOn);
        EXPECT_EQ(count("stopBackgroundMusic"), 1) << "stopping ignores the switch";
    }
}

TEST_F(SoundTest, MusicStartsOnceEveryEffectIsLoadedAndOnlyWhenSwitchedOn) {
    g_gameSound->loadGameSound();
    EXPECT_EQ(count("preloadBackgroundMusic"), 1);
    // The music file is preloaded at once, but playing waits for the effects' completions.
    EXPECT_EQ(count("playBackgroundMusic"), 0);
    finishPreloads();
    EXPECT_EQ(count("playBackgroundMusic"), 1);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Running the setup again replaces the engine and both managers, so audio points to an empty
    // record and the counts start from zero.
    SetUp();
    // Set before loading, so the switch is already off when the last effect completes.
    g_userInfo->enableMusic = 0;
    g_gameSound->loadGameSound();
    finishPreloads();
    EXPECT_EQ(count("playBackgroundMusic"), 0);
    g_userInfo->enableMusic = 1;
    // The earlier loading while switched off doesn't block a later request once the switch is on.
    g_gameSound->playMusic();
    EXPECT_EQ(count("playBackgroundMusic"), 1);
}

}  // namespace
