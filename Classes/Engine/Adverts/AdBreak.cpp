/*
 * Keeps the set of ads covering the screen, pausing the game's scheduler target and the sounds
 * when the first one opens and resuming them when the last one closes. Each public call first
 * drops names left over from an earlier game object.
 */
#include "Engine/Adverts/AdBreak.h"

#include "Engine/GameClient.h"
#include "Utils/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"

namespace {
// Only compared with g_game and never dereferenced, since the game it points to may be gone.
const GameClient* pausedGame = nullptr;
}

std::set<std::string>& AdBreak::covering() {
    static std::set<std::string> names;
    return names;
}

void AdBreak::forgetFormerGame() {
    if (pausedGame != g_game.get()) covering().clear();
}

bool AdBreak::isOn() {
    forgetFormerGame();
    return !covering().empty();
}

void AdBreak::begin(const std::string& name) {
    forgetFormerGame();
    const bool first = covering().empty();
    // With ads A and B opened in turn, only A pauses the game.
    if (!covering().insert(name).second || !first) return;
    QLOG("application to the background under the ad %s", name.c_str());
    toBackground();
}

void AdBreak::end(const std::string& name) {
    forgetFormerGame();
    // Closing A while B is still open resumes nothing.
    if (covering().erase(name) == 0 || !covering().empty()) return;
    QLOG("application back from the ad %s", name.c_str());
    toForeground();
}

void AdBreak::toBackground() {
    pausedGame = g_game.get();
    if (g_game) engine::Director::getInstance()->getScheduler()->pauseTarget(g_game.get());
    if (auto* audio = engine::AudioEngine::getInstance()) {
        audio->pauseBackgroundMusic();
        audio->pauseAllEffects();
    }
}

void AdBreak::toForeground() {
    if (g_game) engine::Director::getInstance()->getScheduler()->resumeTarget(g_game.get());
    if (auto* audio = engine::AudioEngine::getInstance()) {
        audio->resumeBackgroundMusic();
        audio->resumeAllEffects();
    }
}
