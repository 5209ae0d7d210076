#pragma once
#include <memory>

#include "engine/audio/AudioEngine.h"

namespace engine {

enum class AudioBackend { Mixer, Silent };

// The desktop picks the backend here. A mixer that cannot open a device gives a silent
// backend instead, so a machine without sound still runs.
class AudioEngineFactory {
public:
    static std::unique_ptr<AudioEngine> create(AudioBackend backend);
};

}  // namespace engine
