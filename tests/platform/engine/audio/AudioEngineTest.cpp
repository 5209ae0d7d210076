/*
 * Checks the audio engines through their common calls: the silent one, which records what it is
 * asked, and the mixer, which runs on SDL's dummy driver. Each test gets a temporary resource
 * folder with a playable and a broken file, and a log capture that shows which requests
 * complained. The last group covers the time before the mixer's device is open, when music and
 * preloads are kept for later, effects are dropped, and shutdown must still work at any point.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioEngineFactory.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/io/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioCall;

// A resource root of its own with one playable sound, one broken file and a log file.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the clock's ticks keep the folders of parallel or repeated runs
        // apart.
        root =
            fs::temp_directory_path() / ("audio-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(root / "sound");
        writeWave(root / "sound/click.wav");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(root / "sound/broken.mp3") << "this is no sound at all";
        engine::FileUtils::getInstance()->setResourceRoot(root.string());
    }
    void TearDown() override {
        // The shared engine is let go before the files it may be using are deleted.
        engine::AudioEngine::setInstance(nullptr);
        fs::remove_all(root);
    }

    // Writes 4410 samples at 44100 a second, a tenth of a second of 16-bit mono sound at a
    // constant level.
    static void writeWave(const fs::path& path) {
        const uint32_t samples = 4410;
        std::vector<int16_t> pcm(samples, 1000);
        std::ofstream out(path, std::ios::binary);
        // The integers go out as they lie in memory, which is the byte order WAV needs on a
        // little-endian host.
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size counts what follows this field: 36 bytes of headers and 4410 * 2 = 8820 of
        // samples, 8856 in all.
        u32(36 + samples * 2);
        out.write("WAVEfmt ", 8);
        // A 16-byte format block: PCM, one channel, 44100 samples a second, 44100 * 2 = 88200
        // bytes a second, 2 bytes a frame, 16 bits a sample.
        u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
        out.write("data", 4);
        u32(samples * 2);
        out.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
    }

    std::vector<std::string> logLines() const { return log.lines(); }

    fs::path root;
    LogCapture log;
};

TEST_F(AudioEngineTest, SilentBackendRecordsEveryCallWithItsArguments) {
    // The unique_ptr takes ownership; the plain pointer is kept to read the record later.
    auto* silent = new engine::SilentAudioEngine();
    engine::AudioEngine::setInstance(std::unique_ptr<engine::AudioEngine>(silent));
    auto* audio = engine::AudioEngine::getInstance();
    audio->preloadBackgroundMusic("sound/click.wav");
    audio->playBackgroundMusic("sound/click.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->preloadEffect("sound/click.wav");
    EXPECT_NE(audio->playEffect("sound/click.wav", false, 1.5f, -0.5f, 0.25f), 0u);
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    // The engine records its shutdown but must outlive this call, since its calls are read below;
    // TearDown lets it go.
    engine::AudioEngine::end();

    // The isBackgroundMusicPlaying questions asked above leave no entry, and fields not written
    // here take AudioCall's defaults.
    const std::vector<AudioCall> expected{
        {"preloadBackgroundMusic", "sound/click.wav"},
        {"playBackgroundMusic", "sound/click.wav", true},
        {"pauseBackgroundMusic"},
        {"resumeBackgroundMusic"},
        {"stopBackgroundMusic", "", false},
        {"preloadEffect", "sound/click.wav"},
        {"playEffect", "sound/click.wav", false, 1.5f, -0.5f, 0.25f},
        {"pauseAllEffects"},
        {"resumeAllEffects"},
        {"shutdown"},
    };
    EXPECT_EQ(silent->calls(), expected);
    EXPECT_TRUE(silent->isShutDown());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(AudioEngineTest, SilentBackendKeepsOnlyTheLatestCallsOverALongRun) {
    engine::SilentAudioEngine silent;
    // More than three times the limit is played, with each call's index as its gain to tell which
    // calls were kept. If the limit were 100, 305 calls would leave those with gains 205 to 304.
    const size_t played = 3 * engine::SilentAudioEngine::kKeptCalls + 5;
    for (size_t i = 0; i < played; ++i) silent.playEffect("sound/click.wav", false, 1.0f, 0.0f, static_cast<float>(i));
    const auto calls = silent.calls();
    ASSERT_EQ(calls.size(), engine::SilentAudioEngine::kKeptCalls);
    EXPECT_EQ(calls.front().gain, static_cast<float>(played - engine::SilentAudioEngine::kKeptCalls));
    EXPECT_EQ(calls.back().gain, static_cast<float>(played - 1));
    EXPECT_EQ(silent.operations().size(), engine::SilentAudioEngine::kKeptCalls);
}

TEST_F(AudioEngineTest, SilentBackendPlaysNothingForAMissingFileAndLogsOneLine) {
    engine::SilentAudioEngine silent;
    EXPECT_EQ(silent.playEffect("sound/nothing.mp3"), 0u);
    silent.playBackgroundMusic("sound/nothing.mp3", true);
    EXPECT_FALSE(silent.isBackgroundMusicPlaying());
    const auto lines = logLines();
    // The effect and the music each log their own line, though both name the same file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("sound/nothing.mp3"), std::string::npos);
}

TEST_F(AudioEngineTest, DefaultInstanceIsSilentAndTheFactoryHonoursTheChoice) {
    // No instance is set at this point, so this is the one getInstance falls back on.
    EXPECT_NE(dynamic_cast<engine::SilentAudioEngine*>(engine::AudioEngine::getInstance()), nullptr);
    auto silent = engine::AudioEngineFactory::create(engine::AudioBackend::Silent);
    EXPECT_NE(dynamic_cast<engine::SilentAudioEngine*>(silent.get()), nullptr);
}

// The mixer on SDL's dummy driver: the same code path as with a sound card, minus the sound.
class MixerAudioEngineTest : public AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL picks its driver from the environment when audio is opened, so the variable has to
        // be set before this call.
        ASSERT_TRUE(mixer.open());
    }
    void TearDown() override {
        // The mixer closes while its files still exist. A test may have shut it down already, so a
        // second shutdown must do no harm.
        mixer.shutdown();
        AudioEngineTest::TearDown();
    }
    engine::MixerAudioEngine mixer;
};

TEST_F(MixerAudioEngineTest, PlaysPreloadedEffectsAndKeepsMusicDataWhenStopped) {
    // Preloading by full path and asking by resource name checks that both lead to the same cached
    // effect.
    mixer.preloadEffect((root / "sound/click.wav").string());
    EXPECT_TRUE(mixer.isEffectPreloaded("sound/click.wav")) << "full path and name share one entry";
    // Looping keeps the tenth-of-a-second sound going, so pause, resume and stop have something to
    // act on.
    const unsigned id = mixer.playEffect("sound/click.wav", true, 2.0f, 1.0f, 0.5f);
    EXPECT_NE(id, 0u);
    mixer.pauseAllEffects();
    mixer.resumeAllEffects();
    mixer.stopEffect(id);

    mixer.playBackgroundMusic("sound/click.wav", true);
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    mixer.pauseBackgroundMusic();
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    mixer.resumeBackgroundMusic();
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    mixer.stopBackgroundMusic();
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    // With the file deleted and the remembered paths purged, the music can start again only from
    // data the mixer still holds.
    fs::remove(root / "sound/click.wav");
    engine::FileUtils::getInstance()->purgeCachedEntries();
    mixer.playBackgroundMusic("sound/click.wav", false);
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying()) << "stopped music keeps its data";
    EXPECT_TRUE(logLines().empty());
}

TEST_F(MixerAudioEngineTest, MissingOrUndecodableFilesPlayNothingAndLogOneLineEach) {
    EXPECT_EQ(mixer.playEffect("sound/nothing.mp3"), 0u);
    EXPECT_EQ(mixer.playEffect("sound/broken.mp3"), 0u);
    // The same broken file is tried again as music and logs a line of its own: three requests,
    // three lines.
    mixer.playBackgroundMusic("sound/broken.mp3", true);
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("sound/nothing.mp3"), std::string::npos);
    EXPECT_NE(lines[1].find("sound/broken.mp3"), std::string::npos);
}

TEST_F(MixerAudioEngineTest, NothingHappensAfterShutdown) {
    mixer.shutdown();
    EXPECT_EQ(mixer.playEffect("sound/click.wav"), 0u);
    mixer.playBackgroundMusic("sound/click.wav", true);
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
}

// Opening in the background: what is asked meanwhile is kept or dropped, never waited for. The
// held-back device opens only when the test lets it, so "meanwhile" does not depend on timing.
class MixerOpeningInTheBackgroundTest : public AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // One test names a driver that does not exist; putting the dummy back keeps that from reaching
    // later tests in the process.
    void TearDown() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioEngineTest::TearDown();
    }
    // The returned opener blocks until letTheDeviceOpen is called, then opens the real SDL device.
    // Sharing the future makes the lambda copyable. A promise hands out its future only once, so a
    // test can call this a single time.
    engine::MixerAudioEngine::DeviceOpener heldBackDevice() {
        return [released = m_release.get_future().share()] {
            released.wait();
            return engine::MixerAudioEngine::openSdlDevice();
        };
    }
    // Must be called exactly once in a test that uses heldBackDevice: a second set_value throws,
    // and without the first the opener waits for good.
    void letTheDeviceOpen() { m_release.set_value(); }

private:
    std::promise<void> m_release;
};

TEST_F(MixerOpeningInTheBackgroundTest, MusicAndPreloadsAskedForWhileOpeningHappenOnceOpen) {
    engine::MixerAudioEngine mixer(heldBackDevice());
    mixer.openInBackground();
    mixer.preloadEffect("sound/click.wav");
    mixer.setBackgroundMusicVolume(0.25f);
    // This request is replaced by the next one while the device is still held back, so the missing
    // file leaves no log line.
    mixer.playBackgroundMusic("sound/nothing.mp3", true);
    mixer.playBackgroundMusic("sound/click.wav", true);
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying()) << "as asked, while the device opens";
    mixer.pauseBackgroundMusic();
    // An effect is not kept for later: the call returns 0 at once, even though a preload of the
    // same file is waiting.
    EXPECT_EQ(mixer.playEffect("sound/click.wav"), 0u) << "dropped";
    EXPECT_FALSE(mixer.isOpen());
    letTheDeviceOpen();
    // Once this returns, the kept requests have been carried out too, so the checks below need no
    // further wait.
    ASSERT_TRUE(mixer.waitUntilOpened());
    EXPECT_TRUE(mixer.isEffectPreloaded("sound/click.wav"));
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying()) << "paused before the device opened";
    mixer.resumeBackgroundMusic();
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying()) << "the last music asked for, not the first";
    EXPECT_FLOAT_EQ(mixer.getBackgroundMusicVolume(), 0.25f);
    EXPECT_TRUE(logLines().empty()) << "the music replaced before the device opened was never looked for";
    mixer.shutdown();
}

TEST_F(MixerOpeningInTheBackgroundTest, MusicStoppedWhileOpeningStaysStopped) {
    engine::MixerAudioEngine mixer(heldBackDevice());
    mixer.openInBackground();
    mixer.playBackgroundMusic("sound/click.wav", true);
    // Stopping and unloading also take back requests that are still waiting; otherwise both would
    // be carried out when the device opens.
    mixer.stopBackgroundMusic();
    mixer.preloadEffect("sound/click.wav");
    mixer.unloadEffect("sound/click.wav");
    letTheDeviceOpen();
    ASSERT_TRUE(mixer.waitUntilOpened());
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    EXPECT_FALSE(mixer.isEffectPreloaded("sound/click.wav"));
}

TEST_F(MixerOpeningInTheBackgroundTest, ShutdownOrDestructionWhileOpeningWaitsAndClosesTheDevice) {
    {
        // Here the device is not held back, so shutdown may meet the opening at any stage and the
        // result must be the same.
        engine::MixerAudioEngine mixer;
        mixer.openInBackground();
        mixer.playBackgroundMusic("sound/click.wav", true);
        mixer.shutdown();
        EXPECT_FALSE(mixer.isOpen());
        EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
        EXPECT_EQ(mixer.playEffect("sound/click.wav"), 0u);
    }
    // No shutdown is called in these rounds, so the destructor alone has to wait for the opening
    // and close the device.
    for (int i = 0; i < 3; ++i) {
        engine::MixerAudioEngine mixer;
        mixer.openInBackground();
        mixer.preloadEffect("sound/click.wav");
    }
    engine::MixerAudioEngine again;
    EXPECT_TRUE(again.open()) << "the device was closed each time";
}

TEST_F(MixerOpeningInTheBackgroundTest, ADeviceThatDoesNotOpenLeavesTheMixerSilentWithOneReason) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The factory starts the opening itself, which is why the test can wait for it without asking
    // for it.
    auto engine = engine::AudioEngineFactory::create(engine::AudioBackend::Mixer);
    auto* mixer = dynamic_cast<engine::MixerAudioEngine*>(engine.get());
    ASSERT_NE(mixer, nullptr);
    mixer->playBackgroundMusic("sound/click.wav", true);
    EXPECT_FALSE(mixer->waitUntilOpened());
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    EXPECT_EQ(mixer->playEffect("sound/click.wav"), 0u);
    mixer->preloadEffect("sound/click.wav");
    EXPECT_FALSE(mixer->isEffectPreloaded("sound/click.wav"));
    const auto lines = logLines();
    // Both lines come from the failed opening; the music, effect and preload asked for around it
    // add none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("falls back to silence"), std::string::npos);
    engine->shutdown();
}

TEST_F(MixerOpeningInTheBackgroundTest, ADeferredOpenKeepsWhatIsAskedUntilItOpensOnTheCallersThread) {
    engine::MixerAudioEngine mixer;
    // From here requests are kept as during a background opening, but no device is opened until
    // openDeferred is called.
    mixer.deferOpening();
    mixer.preloadEffect("sound/click.wav");
    mixer.playBackgroundMusic("sound/click.wav", true);
    EXPECT_EQ(mixer.playEffect("sound/click.wav"), 0u) << "dropped";
    EXPECT_FALSE(mixer.isOpen());
    // The opening runs on this thread, so the kept preload and music are in place as soon as it
    // returns.
    ASSERT_TRUE(mixer.openDeferred());
    EXPECT_TRUE(mixer.isEffectPreloaded("sound/click.wav"));
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    EXPECT_TRUE(mixer.openDeferred()) << "once open, it stays open";
    mixer.shutdown();
    EXPECT_FALSE(mixer.isOpen());
}

TEST_F(MixerOpeningInTheBackgroundTest, ADeferredOpenThatNeverHappensShutsDownCleanly) {
    {
        // The inner scope destroys the mixer with its opening still deferred and music waiting;
        // the destructor must not wait for an opening that nobody will start.
        engine::MixerAudioEngine mixer;
        mixer.deferOpening();
        mixer.playBackgroundMusic("sound/click.wav", true);
    }
    engine::MixerAudioEngine again;
    EXPECT_TRUE(again.open());
}

}  // namespace
