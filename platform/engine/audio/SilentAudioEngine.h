#pragma once
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// One call the silent backend received, with the arguments that matter for it.
struct AudioCall {
    AudioCall(std::string operation_, std::string file_ = "", bool loop_ = false, float pitch_ = 1.0f,
              float pan_ = 0.0f, float gain_ = 1.0f)
        : operation(std::move(operation_)),
          file(std::move(file_)),
          loop(loop_),
          pitch(pitch_),
          pan(pan_),
          gain(gain_) {}

    std::string operation;  // the member function's name, e.g. "playEffect"
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    bool operator==(const AudioCall&) const = default;
};

// Plays nothing and records the latest calls (kKeptCalls of them, so a long headless run does
// not keep every sound it ever played), for headless runs and tests. It keeps the state a
// caller can observe (music playing or paused, volumes) and, like the real backend, logs
// one line and plays nothing for a file that does not exist.
class SilentAudioEngine : public AudioEngine {
public:
    static constexpr size_t kKeptCalls = 4096;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override;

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

    std::vector<AudioCall> calls() const;
    // The names of the operations only, in call order.
    std::vector<std::string> operations() const;
    void clearCalls();
    std::set<std::string> preloadedEffects() const;
    bool isShutDown() const;

private:
    void record(AudioCall call);
    bool fileExists(const char* operation, const std::string& file) const;

    mutable std::mutex m_mutex;
    std::deque<AudioCall> m_calls;
    std::set<std::string> m_preloadedEffects;
    std::string m_musicFile;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    bool m_shutDown = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextEffectId = 1;
};

}  // namespace engine
