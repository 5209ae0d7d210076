/*
 * Builds the audio engine for the requested backend; the mixer is opened here, so a caller gets it
 * ready to use and never receives null.
 */
#include "engine/audio/AudioEngineFactory.h"

#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<AudioEngine> AudioEngineFactory::create(AudioBackend backend) {
    if (backend == AudioBackend::Mixer) {
        auto mixer = std::make_unique<MixerAudioEngine>();
        if (mixer->open()) return mixer;
        ENGINE_LOG("audio falls back to silence");
    }
    return std::make_unique<SilentAudioEngine>();
}

}  // namespace engine
