#pragma once
#include <memory>

#include "engine/audio/AudioEngine.h"

namespace engine {

enum class AudioBackend { Mixer, Silent };

// The desktop picks the backend here. The mixer returns at once and opens its device in the
// background; one that cannot open a device stays silent, so a machine without sound still runs.
class AudioEngineFactory {
public:
    static std::unique_ptr<AudioEngine> create(AudioBackend backend);
};

}  // namespace engine
