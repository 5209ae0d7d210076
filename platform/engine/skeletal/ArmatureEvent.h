#pragma once
#include <string>

namespace engine {

class ArmatureAnimationState;

// A notification of an armature's animation, by the type names of the format's runtime.
struct ArmatureEvent {
    static constexpr const char* kStart = "start";
    static constexpr const char* kLoopComplete = "loopComplete";
    static constexpr const char* kComplete = "complete";
    static constexpr const char* kFrameEvent = "frameEvent";
    static constexpr const char* kFadeIn = "fadeIn";
    static constexpr const char* kFadeInComplete = "fadeInComplete";
    static constexpr const char* kFadeOut = "fadeOut";
    static constexpr const char* kFadeOutComplete = "fadeOutComplete";

    std::string type;
    std::string name;  // the frame event's name; empty for the other types
    ArmatureAnimationState* animationState = nullptr;
};

}  // namespace engine
