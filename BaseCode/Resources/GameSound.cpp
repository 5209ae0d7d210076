/*
 * Passes sound requests on to g_soundMgr after checking the player's switches. loadGameSound
 * queues the files and registers a callback that starts the music. Without a sound manager the
 * calls do nothing.
 */
#include "Resources/GameSound.h"

#include "Engine/FrameworkGlobals.h"
#include "Resources/SoundMgr.h"

const std::vector<std::string> sounds = {
    "sound/ButtonClick.mp3", "sound/background.mp3", "sound/finish.mp3",      "sound/level-clear.mp3",
    "sound/random.mp3",      "sound/right-unit.mp3", "sound/select-unit.mp3", "sound/wrong-unit.mp3",
};

// The constructor is private, so std::make_unique could not reach it.
std::unique_ptr<GameSound> GameSound::create() { return std::unique_ptr<GameSound>(new GameSound()); }

void GameSound::loadGameSound() {
    if (!g_soundMgr) return;
    g_soundMgr->preloadMusic(kBackgroundMusic);
    g_soundMgr->preloadSound(sounds);
    // The completions come in later frames, so setting the callback afterwards is in time.
    g_soundMgr->setCallback([] {
        // The global is looked up when the callback runs, as the object may be gone by then, and
        // playMusic checks the music switch at that moment.
        if (g_gameSound) g_gameSound->playMusic();
    });
}

void GameSound::playMusic() {
    if (FrameworkGlobals::isMusicOn() && g_soundMgr) g_soundMgr->playMusic(kBackgroundMusic);
}

void GameSound::pauseMusic() {
    if (FrameworkGlobals::isMusicOn() && g_soundMgr) g_soundMgr->pauseMusic();
}

void GameSound::resumeMusic() {
    if (FrameworkGlobals::isMusicOn() && g_soundMgr) g_soundMgr->resumeMusic();
}

// Leaves out the switch test so that music already playing can be stopped after the switch went
// off.
void GameSound::stopMusic() {
    if (g_soundMgr) g_soundMgr->stopMusic();
}

void GameSound::playEffectSound(const std::string& file) {
    if (FrameworkGlobals::isSoundOn() && g_soundMgr) g_soundMgr->playEffectSound(file);
}
