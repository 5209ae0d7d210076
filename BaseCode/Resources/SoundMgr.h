#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Between the game and the audio player: resolves file names, preloads music and effects (the
// effects on the background task pool) and plays, pauses, resumes and stops them. Knows
// nothing of the player's switches.
class SoundMgr {
public:
    static std::unique_ptr<SoundMgr> create();
    virtual ~SoundMgr() = default;

    void preloadMusic(const std::string& file);
    // Preloads every file as an effect on the task pool. When the number of completed preloads
    // (counted over every call, never reset) reaches the size of this list, the completion
    // callback runs. An empty list does nothing.
    void preloadSound(const std::vector<std::string>& files);
    void playMusic(const std::string& file);
    void pauseMusic();
    void resumeMusic();
    // Keeps the music's data, so playing it again starts at once.
    void stopMusic();
    // The name goes to the audio player unchanged.
    void playEffectSound(const std::string& file);
    void setCallback(const std::function<void()>& callback);
    void loadDone();

    int getLoadedEffectCount() const { return m_state->loadedEffects; }

private:
    SoundMgr() = default;

    // Shared with the pending completions, which only run while the manager exists.
    struct State {
        int loadedEffects = 0;
        std::function<void()> callback;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
