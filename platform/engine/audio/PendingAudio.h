#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What was asked of the audio while its device was still opening: the music that should be
// playing (and whether it is paused) and the files to preload. Effects asked to play are not
// kept: by the time the device is open their moment has passed.
class PendingAudio {
public:
    struct Music {
        std::string file;
        bool loop = false;
    };

    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void preloadMusic(const std::string& file);
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void clear();

    // Whether music is asked for and not paused, as the caller will hear it once the device opens.
    bool musicWanted() const;
    const std::optional<Music>& music() const { return m_music; }
    bool musicPaused() const { return m_musicPaused; }
    const std::vector<std::string>& musicToPreload() const { return m_musicToPreload; }
    const std::vector<std::string>& effectsToPreload() const { return m_effectsToPreload; }

private:
    std::optional<Music> m_music;
    bool m_musicPaused = false;
    std::vector<std::string> m_musicToPreload;
    std::vector<std::string> m_effectsToPreload;
};

}  // namespace engine
