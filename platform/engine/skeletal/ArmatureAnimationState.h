#pragma once
#include <string>

#include "engine/skeletal/ArmatureDataSet.h"

namespace engine {

// One playing (or stopped) animation of an armature. Valid until another animation replaces
// it and its fade-out notifications have been delivered.
class ArmatureAnimationState {
public:
    ArmatureAnimationState(const ArmatureAnimationData& animation, int playTimes, double time)
        : m_animation(&animation), m_playTimes(playTimes), m_time(time) {}

    const std::string& getName() const { return m_animation->name; }
    const ArmatureAnimationData& animation() const { return *m_animation; }
    // 0: for ever.
    int getPlayTimes() const { return m_playTimes; }
    int getCurrentPlayTimes() const { return m_currentPlayTimes; }
    // Seconds into the current loop.
    float getCurrentTime() const;
    float getTotalTime() const { return m_animation->duration; }
    bool isPlaying() const { return m_playing && !m_completed; }
    bool isCompleted() const { return m_completed; }

private:
    friend class ArmatureAnimation;
    const ArmatureAnimationData* m_animation;
    int m_playTimes;
    double m_time;  // seconds since the first loop began
    int m_currentPlayTimes = 0;
    bool m_playing = true;
    bool m_completed = false;
    bool m_fadedIn = false;
};

}  // namespace engine
