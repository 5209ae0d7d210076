/*
 * Plays one music track and up to 32 effects at a time through SDL_mixer, on a device that may
 * still be opening on another thread. While it opens, music calls and effect preloads are recorded
 * in m_pending, and finishOpening replays them once the device is ready; with a closed device,
 * play requests do nothing. Decoded data stays in m_music and m_effects under the key from
 * cacheKey until it is released or the engine shuts down. m_mutex guards the device state, the
 * queue and these maps. m_keysMutex guards the name lookup alone and may be taken while m_mutex is
 * held, not the other way round.
 */
#include "engine/audio/MixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {
constexpr int kEffectChannels = 32;

// Adding 0.5 before the cast rounds to the nearest step: 0.7 of 128 is 89.6 and gives 90, not 89.
int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

Uint8 panLevel(float side) { return static_cast<Uint8>(std::clamp(side, 0.0f, 1.0f) * 255.0f); }
}  // namespace

MixerAudioEngine::MixerAudioEngine(DeviceOpener opener) : m_openDevice(std::move(opener)) {}

// The opener thread uses this object, and destroying a std::thread that was not joined ends the
// program, so shutdown has to join it first.
MixerAudioEngine::~MixerAudioEngine() { shutdown(); }

// Opens on the calling thread, or waits for a background opening. After a background attempt has
// failed, the first call only joins that thread and returns false; the next one tries the device
// again.
bool MixerAudioEngine::open() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_device == Device::Open) return true;
    }
    if (m_opener.joinable()) return waitUntilOpened();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before the device is touched, so calls from other threads are queued meanwhile. The
        // lock is then released: opening can be slow, and finishOpening takes the same lock.
        m_device = Device::Opening;
    }
    const bool opened = openDevice();
    finishOpening(opened);
    return opened;
}

void MixerAudioEngine::openInBackground() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Assigning to a std::thread that is still joinable ends the program, so a finished but
    // unjoined opener also blocks a new attempt.
    if (m_device != Device::Closed || m_opener.joinable()) return;
    m_device = Device::Opening;
    m_opener = std::thread([this] {
        const bool opened = openDevice();
        if (!opened) ENGINE_LOG("audio falls back to silence");
        finishOpening(opened);
    });
}

// Queues calls as a background opening does, but starts no thread: the device opens on whichever
// thread calls openDeferred.
void MixerAudioEngine::deferOpening() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device != Device::Closed || m_opener.joinable()) return;
    m_device = Device::Opening;
    m_deferred = true;
}

bool MixerAudioEngine::openDeferred() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_deferred) return m_device == Device::Open;
        // Cleared before the lock is released, so a second call does not open the device again; it
        // returns false while the first is still at work.
        m_deferred = false;
    }
    const bool opened = openDevice();
    if (!opened) ENGINE_LOG("audio falls back to silence");
    finishOpening(opened);
    return opened;
}

// Waits for the background thread only; a deferred opening has none, so this then returns false at
// once.
bool MixerAudioEngine::waitUntilOpened() {
    joinOpener();
    return isOpen();
}

bool MixerAudioEngine::isOpen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device == Device::Open;
}

void MixerAudioEngine::joinOpener() {
    if (m_opener.joinable()) m_opener.join();
}

Result<> MixerAudioEngine::openSdlDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Failure{std::string("no audio: ") + SDL_GetError()};
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // 2048 sample frames at 44100 Hz make a buffer of about 46 ms, which adds to the delay before
    // a sound is heard.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        // The message is copied first, because the clean-up calls can change SDL's error text.
        const Failure noDevice{std::string("no audio device: ") + Mix_GetError()};
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return noDevice;
    }
    Mix_AllocateChannels(kEffectChannels);
    return {};
}

bool MixerAudioEngine::openDevice() {
    const Result<> opened = m_openDevice();
    if (!opened) ENGINE_LOG("%s", opened.error().c_str());
    return opened.ok();
}

void MixerAudioEngine::finishOpening(bool opened) {
    PendingAudio pending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The queue is emptied even when opening failed, so a later attempt does not replay old
        // requests.
        std::swap(pending, m_pending);
        m_device = opened ? Device::Open : Device::Closed;
        if (!opened) return;
        for (const std::string& file : pending.musicToPreload()) loadMusic(file);
        // Under the same lock as the device turning open, so a later call cannot be overtaken.
        startPendingMusic(pending);
    }
    // loadEffect takes m_mutex itself, so this loop must stay outside the locked block.
    for (const std::string& file : pending.effectsToPreload()) loadEffect(file);
}

// Needs m_mutex held and the device open.
void MixerAudioEngine::startPendingMusic(const PendingAudio& pending) {
    if (!pending.music()) return;
    Music* music = loadMusic(pending.music()->file);
    if (!music) return;
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    if (Mix_PlayMusic(music->music, pending.music()->loop ? -1 : 1) != 0) {
        ENGINE_LOG("music %s cannot be played: %s", pending.music()->file.c_str(), Mix_GetError());
        return;
    }
    // Pausing has to follow the start, so that a track paused during the opening waits near its
    // beginning.
    if (pending.musicPaused()) Mix_PauseMusic();
    m_currentMusic = cacheKey(pending.music()->file);
}

// Has its own mutex because loadMusic calls it with m_mutex held and loadEffect without. Names
// that resolve to the same full path share one decoded copy.
std::string MixerAudioEngine::cacheKey(const std::string& file) const {
    std::lock_guard<std::mutex> lock(m_keysMutex);
    if (auto it = m_keys.find(file); it != m_keys.end()) return it->second;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    // An unresolved name serves as its own key but is not remembered, so a file that appears later
    // is still found.
    if (fullPath.empty()) return file;
    // Remembered, so loaded data is still found once the file itself is gone.
    m_keys.emplace(file, fullPath);
    return fullPath;
}

// Needs m_mutex held. The result points into m_music and is valid until that entry is erased.
MixerAudioEngine::Music* MixerAudioEngine::loadMusic(const std::string& file) {
    const std::string key = cacheKey(file);
    if (auto it = m_music.find(key); it != m_music.end()) return &it->second;
    Music music;
    if (FileUtils::getInstance()->getContents(file, music.data) != FileUtils::Status::OK) {
        ENGINE_LOG("music %s not found", file.c_str());
        return nullptr;
    }
    // The source reads music.data in place, and music is decoded while it plays, so the bytes must
    // live as long as the Mix_Music.
    SDL_RWops* source = SDL_RWFromConstMem(music.data.data(), static_cast<int>(music.data.size()));
    music.music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (!music.music) {
        ENGINE_LOG("music %s cannot be decoded: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    // The vector's buffer does not move when the Music is moved into the map.
    return &m_music.emplace(key, std::move(music)).first->second;
}

// Takes m_mutex itself, so call it without the lock. Returns null unless the device is open.
Mix_Chunk* MixerAudioEngine::loadEffect(const std::string& file) {
    const std::string key = cacheKey(file);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_device != Device::Open) return nullptr;
        if (auto it = m_effects.find(key); it != m_effects.end()) return it->second;
    }
    std::vector<unsigned char> data;
    if (FileUtils::getInstance()->getContents(file, data) != FileUtils::Status::OK) {
        ENGINE_LOG("sound %s not found", file.c_str());
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The whole sound is decoded here into the chunk's own buffer, so data may go when the
    // function returns. The 1 makes SDL_mixer close the source.
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        ENGINE_LOG("sound %s cannot be decoded: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // shutdown may have run during decoding; a chunk stored now would miss its freeAll.
    if (m_device != Device::Open) {
        Mix_FreeChunk(chunk);
        return nullptr;
    }
    // Decoding ran without the lock; another thread may have loaded the same file meanwhile.
    auto [it, inserted] = m_effects.emplace(key, chunk);
    // The copy already in the map wins, since a channel may be playing it.
    if (!inserted) Mix_FreeChunk(chunk);
    return it->second;
}

void MixerAudioEngine::preloadBackgroundMusic(const std::string& file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device == Device::Opening) m_pending.preloadMusic(file);
    if (m_device == Device::Open) loadMusic(file);
}

void MixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device == Device::Opening) m_pending.playMusic(file, loop);
    if (m_device != Device::Open) return;
    Music* music = loadMusic(file);
    if (!music) return;
    // Halted only after the new file has loaded, so a missing or undecodable one leaves the
    // current track playing.
    Mix_HaltMusic();
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    // For music the number counts plays, so 1 is once; for the channels in playEffect it counts
    // repeats, so 0 is once.
    if (Mix_PlayMusic(music->music, loop ? -1 : 1) != 0) {
        ENGINE_LOG("music %s cannot be played: %s", file.c_str(), Mix_GetError());
        return;
    }
    m_currentMusic = cacheKey(file);
}

void MixerAudioEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device == Device::Opening) m_pending.stopMusic();
    if (m_device != Device::Open) return;
    Mix_HaltMusic();
    // Releases the current track only; others that were preloaded stay decoded.
    if (releaseData) {
        if (auto it = m_music.find(m_currentMusic); it != m_music.end()) {
            Mix_FreeMusic(it->second.music);
            m_music.erase(it);
        }
    }
    m_currentMusic.clear();
}

void MixerAudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device == Device::Opening) m_pending.pauseMusic();
    if (m_device == Device::Open) Mix_PauseMusic();
}

void MixerAudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device == Device::Opening) m_pending.resumeMusic();
    if (m_device == Device::Open) Mix_ResumeMusic();
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device == Device::Opening) return m_pending.musicWanted();
    return m_device == Device::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kept whatever the device state; a track started later picks it up.
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_device == Device::Open) Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

float MixerAudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicVolume;
}

// Effects are not queued while the device opens: loadEffect gives null then, and the result is 0.
unsigned MixerAudioEngine::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* chunk = loadEffect(file);
    if (!chunk) return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked again, as shutdown can close the device and free the chunk between the two locks.
    if (m_device != Device::Open) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel is busy
    pan = std::clamp(pan, -1.0f, 1.0f);
    // The nearer side stays full while the other fades: pan 0.5 gives left 127 and right 255, and
    // pan 0 gives 255 on both.
    Mix_SetPanning(channel, panLevel(1.0f - pan), panLevel(1.0f + pan));
    Mix_Volume(channel, mixerVolume(gain * m_effectsVolume));
    // The mixer picked a free channel, so an entry still naming it belongs to a sound that has
    // ended. Left in place, stopping that old id would halt the new sound if both use the same
    // chunk.
    std::erase_if(m_playing, [channel](const auto& entry) { return entry.second.channel == channel; });
    const unsigned id = m_nextEffectId++;
    m_playing[id] = {channel, chunk};
    return id;
}

void MixerAudioEngine::stopEffect(unsigned effectId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_playing.find(effectId);
    if (it == m_playing.end()) return;
    // An id outlives its sound until the channel is reused; halting an idle channel changes
    // nothing.
    if (m_device == Device::Open && Mix_GetChunk(it->second.channel) == it->second.chunk) Mix_HaltChannel(it->second.channel);
    m_playing.erase(it);
}

void MixerAudioEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device == Device::Open) Mix_Pause(-1);
}

void MixerAudioEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device == Device::Open) Mix_Resume(-1);
}

void MixerAudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device == Device::Open) Mix_HaltChannel(-1);
    m_playing.clear();
}

void MixerAudioEngine::preloadEffect(const std::string& file) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_device == Device::Opening) {
            m_pending.preloadEffect(file);
            return;
        }
    }
    loadEffect(file);
}

void MixerAudioEngine::unloadEffect(const std::string& file) {
    const std::string key = cacheKey(file);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The queue is told too, as a preload of this file may still be waiting for the device.
    m_pending.unloadEffect(file);
    // No device check is needed: chunks are added only while it is open, and shutdown removes
    // them.
    auto it = m_effects.find(key);
    if (it == m_effects.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (auto playing = m_playing.begin(); playing != m_playing.end();) {
        if (playing->second.chunk == it->second) {
            if (Mix_GetChunk(playing->second.channel) == it->second) Mix_HaltChannel(playing->second.channel);
            playing = m_playing.erase(playing);
        } else {
            ++playing;
        }
    }
    Mix_FreeChunk(it->second);
    m_effects.erase(it);
}

bool MixerAudioEngine::isEffectPreloaded(const std::string& file) const {
    const std::string key = cacheKey(file);
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_effects.count(key) != 0;
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Applies to effects started from now on; playing ones keep the volume set at their start.
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

float MixerAudioEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_effectsVolume;
}

// Needs m_mutex held and the device open. Playback halts before anything is freed, and m_playing
// is cleared because it holds pointers to the chunks. m_keys is kept.
void MixerAudioEngine::freeAll() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [key, music] : m_music) Mix_FreeMusic(music.music);
    m_music.clear();
    for (auto& [key, chunk] : m_effects) Mix_FreeChunk(chunk);
    m_effects.clear();
    m_playing.clear();
    m_currentMusic.clear();
}

void MixerAudioEngine::shutdown() {
    // A device still opening is waited for (outside the lock, which the opener takes when it ends)
    // and then closed like any other.
    joinOpener();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
    if (m_deferred) {
        // Never opened: nothing to close.
        m_deferred = false;
        m_device = Device::Closed;
    }
    if (m_device != Device::Open) return;
    // The data is freed while the mixer is still open; the calls after it undo openSdlDevice in
    // reverse order.
    freeAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = Device::Closed;
}

}  // namespace engine
