#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/PendingAudio.h"
#include "engine/base/Result.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// The SDL2_mixer backend: the mixer's music stream is the background-music channel, effects
// play on the mixer's channels. Nothing happens before the device is open or after shutdown().
//
// Opening a device can take a tenth of a second or more (SDL waits on the sound system, longer
// where there is no sound card), so a program opens it in the background and draws meanwhile.
// While it opens, the music asked for and the preloads are remembered and happen once it is
// open; effects asked to play are dropped. open(), openInBackground() and shutdown() belong to
// one thread; every other call may come from any.
class MixerAudioEngine : public AudioEngine {
public:
    // Opens SDL's audio device with the mixer; a failure says why there is none.
    static Result<> openSdlDevice();
    using DeviceOpener = std::function<Result<>()>;

    // opener opens the device: SDL's, or one a test holds back to see what happens meanwhile.
    explicit MixerAudioEngine(DeviceOpener opener = &MixerAudioEngine::openSdlDevice);
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    // Opens the audio device and waits for it; false (with one log line) when there is none.
    bool open();
    // Starts opening the audio device on a thread of its own and returns at once. A device that
    // does not open leaves the backend silent (one log line says so).
    void openInBackground();
    // Waits until a background open has ended; true when the device is open.
    bool waitUntilOpened();
    // Opening waits for openDeferred(), on the caller's own thread: a browser lets sound start
    // only after the player's first tap or key. Meanwhile the mixer is opening, as in the
    // background: the music asked for and the preloads are remembered.
    void deferOpening();
    // Opens a deferred device now; true when the device is open (also when it already was).
    bool openDeferred();
    bool isOpen() const;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override;

    // pitch is ignored: the mixer cannot resample a single channel.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(unsigned effectId) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override;

    void shutdown() override;

    bool isEffectPreloaded(const std::string& file) const;

private:
    struct Music {
        std::vector<unsigned char> data;  // the mixer streams from it while playing
        _Mix_Music* music = nullptr;
    };
    struct PlayingEffect {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };

    enum class Device { Closed, Opening, Open };

    // Runs the opener; its failure is logged.
    bool openDevice();
    // Marks the device open (or not), starts the music asked for meanwhile and preloads the effects.
    void finishOpening(bool opened);
    void startPendingMusic(const PendingAudio& pending);
    void joinOpener();
    Music* loadMusic(const std::string& file);
    Mix_Chunk* loadEffect(const std::string& file);
    // The same file under different names (relative, full path) shares one entry.
    std::string cacheKey(const std::string& file) const;
    void freeAll();

    mutable std::mutex m_mutex;
    DeviceOpener m_openDevice;
    Device m_device = Device::Closed;
    std::thread m_opener;
    bool m_deferred = false;
    PendingAudio m_pending;
    std::map<std::string, Music> m_music;
    std::string m_currentMusic;
    std::map<std::string, Mix_Chunk*> m_effects;
    std::map<unsigned, PlayingEffect> m_playing;
    unsigned m_nextEffectId = 1;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    mutable std::mutex m_keysMutex;
    mutable std::map<std::string, std::string> m_keys;
};

}  // namespace engine
