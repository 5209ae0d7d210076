/*
 * Folds a series of audio requests into their end result: the last music request wins, while
 * preloads gather in first-asked order; nothing here locks, so callers must serialise access.
 */
#include "engine/audio/PendingAudio.h"

#include <algorithm>

namespace engine {
namespace {
void addOnce(std::vector<std::string>& files, const std::string& file) {
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
}
}  // namespace

// A new request starts unpaused, even when the music it replaces was paused.
void PendingAudio::playMusic(const std::string& file, bool loop) {
    m_music = Music{file, loop};
    m_musicPaused = false;
}

void PendingAudio::stopMusic() {
    m_music.reset();
    m_musicPaused = false;
}

// A pause with no music asked for is dropped, so the flag is set only while m_music holds a value.
void PendingAudio::pauseMusic() {
    if (m_music) m_musicPaused = true;
}

void PendingAudio::resumeMusic() { m_musicPaused = false; }

void PendingAudio::preloadMusic(const std::string& file) { addOnce(m_musicToPreload, file); }

void PendingAudio::preloadEffect(const std::string& file) { addOnce(m_effectsToPreload, file); }

// A file that was never queued is simply ignored.
void PendingAudio::unloadEffect(const std::string& file) { std::erase(m_effectsToPreload, file); }

void PendingAudio::clear() { *this = PendingAudio(); }

bool PendingAudio::musicWanted() const { return m_music && !m_musicPaused; }

}  // namespace engine
