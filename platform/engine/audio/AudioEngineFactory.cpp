#include "engine/audio/AudioEngineFactory.h"

#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"

namespace engine {

std::unique_ptr<AudioEngine> AudioEngineFactory::create(AudioBackend backend) {
    if (backend == AudioBackend::Silent) return std::make_unique<SilentAudioEngine>();
    // The device opens while the program goes on to draw its first frames.
    auto mixer = std::make_unique<MixerAudioEngine>();
    mixer->openInBackground();
    return mixer;
}

}  // namespace engine
