/*
 * Keeps the one installed audio backend and creates a silent one on demand.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioEngine.h"

namespace engine {
namespace {
std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<SilentAudioEngine>();
    return slot.get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    auto& slot = instanceSlot();
    // The old backend is shut down before being destroyed, so pointers from getInstance must not
    // be kept across this call.
    if (slot) slot->shutdown();
    slot = std::move(engine);
}

void AudioEngine::end() {
    if (auto& slot = instanceSlot()) slot->shutdown();
}

}  // namespace engine
