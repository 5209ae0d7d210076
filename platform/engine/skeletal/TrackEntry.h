#pragma once
#include <functional>
#include <string>

#include "engine/skeletal/SkeletonData.h"
#include "engine/skeletal/SkeletonListeners.h"

namespace engine {

// An event key of an animation, as delivered to listeners.
struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One animation placed on a track of an AnimationState. The state owns it; the pointer stays
// valid until its dispose notification has been delivered.
class TrackEntry {
public:
    using Listener = SkeletonListeners::Listener;
    using EventListener = SkeletonListeners::EventListener;

    int getTrackIndex() const { return m_trackIndex; }
    const SkeletonAnimationData* getAnimation() const { return m_animation; }
    const std::string& getAnimationName() const { return m_animation->name; }
    bool getLoop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    // Seconds still to wait before the entry starts.
    float getDelay() const { return static_cast<float>(m_delay); }
    bool isStarted() const { return m_started; }
    // Seconds played since the start, across loops.
    float getTrackTime() const { return static_cast<float>(m_trackTime); }
    float getMixDuration() const { return m_mixDuration; }
    void setMixDuration(float seconds) { m_mixDuration = seconds; }

    void setStartListener(Listener listener) { m_listeners.onStart = std::move(listener); }
    void setInterruptListener(Listener listener) { m_listeners.onInterrupt = std::move(listener); }
    void setEndListener(Listener listener) { m_listeners.onEnd = std::move(listener); }
    void setDisposeListener(Listener listener) { m_listeners.onDispose = std::move(listener); }
    void setCompleteListener(Listener listener) { m_listeners.onComplete = std::move(listener); }
    void setEventListener(EventListener listener) { m_listeners.onEvent = std::move(listener); }

private:
    friend class AnimationState;
    TrackEntry(int trackIndex, const SkeletonAnimationData* animation, bool loop, double delay)
        : m_trackIndex(trackIndex), m_animation(animation), m_loop(loop), m_delay(delay) {}

    int m_trackIndex;
    const SkeletonAnimationData* m_animation;
    bool m_loop;
    double m_delay;
    bool m_started = false;
    double m_trackTime = 0;
    float m_mixDuration = 0;
    double m_mixTime = 0;
    SkeletonListeners m_listeners;
};

}  // namespace engine
