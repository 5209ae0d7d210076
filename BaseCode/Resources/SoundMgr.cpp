/*
 * Passes music and effect requests on to the audio engine, turning the names of music and
 * preloaded files into full paths first. Effects are preloaded as task pool jobs, each with a
 * completion that raises a shared counter and compares it with the length of its own list. The
 * callback must be set before the last completion runs, or only loadDone can still call it.
 */
#include "Resources/SoundMgr.h"

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TaskPool.h"

namespace {

// An unresolved name is passed on as it is, so the audio player's message names the file.
std::string resolve(const std::string& file) {
    std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(file);
    return fullPath.empty() ? file : fullPath;
}

}  // namespace

std::unique_ptr<SoundMgr> SoundMgr::create() { return std::unique_ptr<SoundMgr>(new SoundMgr()); }

void SoundMgr::preloadMusic(const std::string& file) {
    engine::AudioEngine::getInstance()->preloadBackgroundMusic(resolve(file));
}

void SoundMgr::preloadSound(const std::vector<std::string>& files) {
    if (files.empty()) return;
    const int listSize = static_cast<int>(files.size());
    std::weak_ptr<State> state = m_state;
    for (size_t i = 0; i < files.size(); ++i) {
        // The final argument is the work and the lambda before it the completion. The work holds
        // its own copy of the list, so the caller's vector may be gone by then.
        engine::TaskPool::getInstance()->enqueue(
            engine::TaskPool::TaskType::Other,
            [state, listSize](void*) {
                const auto alive = state.lock();
                if (!alive) return;
                ++alive->loadedEffects;
                // For a first list of three files, counts 1 and 2 pass silently and the third
                // completion runs the callback.
                if (alive->loadedEffects == listSize && alive->callback) alive->callback();
            },
            nullptr, [files, i] { engine::AudioEngine::getInstance()->preloadEffect(resolve(files[i])); });
    }
}

void SoundMgr::playMusic(const std::string& file) {
    engine::AudioEngine::getInstance()->playBackgroundMusic(resolve(file), true);
}

void SoundMgr::pauseMusic() { engine::AudioEngine::getInstance()->pauseBackgroundMusic(); }

void SoundMgr::resumeMusic() { engine::AudioEngine::getInstance()->resumeBackgroundMusic(); }

void SoundMgr::stopMusic() { engine::AudioEngine::getInstance()->stopBackgroundMusic(false); }

void SoundMgr::playEffectSound(const std::string& file) {
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundMgr::setCallback(const std::function<void()>& callback) { m_state->callback = callback; }

// Runs the callback at once, whatever the counter says, and leaves the counter as it is.
void SoundMgr::loadDone() {
    if (m_state->callback) m_state->callback();
}
