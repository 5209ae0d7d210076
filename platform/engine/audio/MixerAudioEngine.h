#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// The SDL2_mixer backend: the mixer's music stream is the background-music channel, effects
// play on the mixer's channels. Nothing happens before open() succeeded or after shutdown().
class MixerAudioEngine : public AudioEngine {
public:
    MixerAudioEngine() = default;
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    // Opens the audio device; false (with one log line) when there is none.
    bool open();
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

    Music* loadMusic(const std::string& file);
    Mix_Chunk* loadEffect(const std::string& file);
    // The same file under different names (relative, full path) shares one entry.
    std::string cacheKey(const std::string& file) const;
    void freeAll();

    mutable std::mutex m_mutex;
    bool m_open = false;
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
