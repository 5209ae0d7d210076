/*
 * Stands in for a sound device: each AudioEngine command is recorded first and then applied to a
 * few flags, volumes and preloaded names, which the getters report. Commands are recorded even
 * when their file is missing or the engine is shut down, so the list shows what was asked for, not
 * what took effect. record() locks m_mutex itself, so methods call it before taking the lock; the
 * mutex is not recursive.
 */
#include "engine/audio/SilentAudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

void SilentAudioEngine::record(AudioCall call) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // At 4096 kept calls the oldest makes room, so the 4097th call pushes out the first.
    if (m_calls.size() == kKeptCalls) m_calls.pop_front();
    m_calls.push_back(std::move(call));
}

bool SilentAudioEngine::fileExists(const char* operation, const std::string& file) const {
    if (FileUtils::getInstance()->isFileExist(file)) return true;
    ENGINE_LOG("%s: sound file %s not found", operation, file.c_str());
    return false;
}

void SilentAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record({"preloadBackgroundMusic", file});
    fileExists("preloadBackgroundMusic", file);
}

void SilentAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record({"playBackgroundMusic", file, loop});
    const bool found = fileExists("playBackgroundMusic", file);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_shutDown) return;
    m_musicFile = file;
    // A missing file reads as not playing, though the call itself was recorded.
    m_musicPlaying = found;
    m_musicPaused = false;
}

void SilentAudioEngine::stopBackgroundMusic(bool releaseData) {
    // AudioCall has no field for releaseData, so it is stored in loop.
    record({"stopBackgroundMusic", "", releaseData});
    std::lock_guard<std::mutex> lock(m_mutex);
    m_musicPlaying = false;
    m_musicPaused = false;
}

void SilentAudioEngine::pauseBackgroundMusic() {
    record({"pauseBackgroundMusic"});
    std::lock_guard<std::mutex> lock(m_mutex);
    // Pausing without music has no effect, so isBackgroundMusicPlaying depends on a pause only
    // after a successful play.
    if (m_musicPlaying) m_musicPaused = true;
}

void SilentAudioEngine::resumeBackgroundMusic() {
    record({"resumeBackgroundMusic"});
    std::lock_guard<std::mutex> lock(m_mutex);
    m_musicPaused = false;
}

bool SilentAudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicPlaying && !m_musicPaused;
}

void SilentAudioEngine::setBackgroundMusicVolume(float volume) {
    // The volume goes into the gain field as passed, before clamping: 1.5 is recorded as 1.5 while
    // the getter returns 1.0.
    record({"setBackgroundMusicVolume", "", false, 1.0f, 0.0f, volume});
    std::lock_guard<std::mutex> lock(m_mutex);
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

float SilentAudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicVolume;
}

// Hands out rising ids from 1 as if the effect had started. A missing file or a shut-down engine
// gives 0 and uses up no id.
unsigned SilentAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    record({"playEffect", file, loop, pitch, pan, gain});
    if (!fileExists("playEffect", file)) return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shutDown ? 0 : m_nextEffectId++;
}

// The id is recorded as text in the file field, so stopEffect(7) has file "7". No effect is
// tracked, so there is no state to change.
void SilentAudioEngine::stopEffect(unsigned effectId) { record({"stopEffect", std::to_string(effectId)}); }

void SilentAudioEngine::pauseAllEffects() { record({"pauseAllEffects"}); }

void SilentAudioEngine::resumeAllEffects() { record({"resumeAllEffects"}); }

void SilentAudioEngine::stopAllEffects() { record({"stopAllEffects"}); }

void SilentAudioEngine::preloadEffect(const std::string& file) {
    record({"preloadEffect", file});
    if (!fileExists("preloadEffect", file)) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stored under the name as given, without resolving a path; unloadEffect must be passed the
    // same spelling.
    m_preloadedEffects.insert(file);
}

void SilentAudioEngine::unloadEffect(const std::string& file) {
    record({"unloadEffect", file});
    std::lock_guard<std::mutex> lock(m_mutex);
    m_preloadedEffects.erase(file);
}

void SilentAudioEngine::setEffectsVolume(float volume) {
    record({"setEffectsVolume", "", false, 1.0f, 0.0f, volume});
    std::lock_guard<std::mutex> lock(m_mutex);
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

float SilentAudioEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_effectsVolume;
}

// Final for this object, as m_shutDown is never reset. The recorded calls and volumes stay
// readable afterwards.
void SilentAudioEngine::shutdown() {
    record({"shutdown"});
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shutDown = true;
    m_musicPlaying = false;
    m_preloadedEffects.clear();
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<AudioCall> SilentAudioEngine::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_calls.begin(), m_calls.end()};
}

std::vector<std::string> SilentAudioEngine::operations() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> names;
    names.reserve(m_calls.size());
    for (const AudioCall& call : m_calls) names.push_back(call.operation);
    return names;
}

// Clears only the record; music state, volumes, preloaded names and the next effect id stay.
void SilentAudioEngine::clearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

std::set<std::string> SilentAudioEngine::preloadedEffects() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_preloadedEffects;
}

bool SilentAudioEngine::isShutDown() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shutDown;
}

}  // namespace engine
