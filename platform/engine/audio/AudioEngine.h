#pragma once
#include <memory>
#include <string>

namespace engine {

// One background-music channel and short effects. File names go through FileUtils, so
// relative names, full paths and encrypted resources all work.
//
// A file that is missing or cannot be decoded plays nothing; the backend logs one line.
// The pitch of an effect is accepted for every backend but only recorded: the mixer has
// no resampling per channel, so effects always play at their own pitch.
class AudioEngine {
public:
    // The installed backend; a silent one until the program installs another.
    static AudioEngine* getInstance();
    static void setInstance(std::unique_ptr<AudioEngine> engine);
    // Shuts the installed backend down (halts and frees everything); later calls do nothing.
    static void end();

    virtual ~AudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Keeps the decoded music unless releaseData is set, so playing it again is immediate.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // pan -1 (left) .. 1 (right), gain 0 .. 1. Returns an effect id, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned effectId) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Safe to call from a worker thread (effects are preloaded on the task pool).
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    virtual void shutdown() = 0;
};

}  // namespace engine
