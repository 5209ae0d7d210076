#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/ArmatureAnimationState.h"
#include "engine/skeletal/ArmatureDataSet.h"
#include "engine/skeletal/ArmatureEvent.h"

namespace engine {

// The named animations of one armature, one playing at a time.
//
// Notifications are delivered by advanceTime, in this order within one step: for an animation
// that another play replaced, fadeOut then fadeOutComplete (fades take no time); for an
// animation that begins to play, fadeIn, fadeInComplete, start; then frameEvent for each
// event frame passed; at the end of every loop loopComplete, and after the last loop of a
// finite play count also complete (the animation then holds its last frame).
// The goto-and-stop operations place the animation without any notification.
class ArmatureAnimation {
public:
    using EventSink = std::function<void(const ArmatureEvent& event)>;

    ArmatureAnimation(const ArmatureData& data, float frameRate);
    ~ArmatureAnimation();
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    bool hasAnimation(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;

    // playTimes: 0 loops for ever, a negative count takes the animation's own. An empty name
    // plays the last animation again (or the first one). Null for an unknown name.
    ArmatureAnimationState* play(const std::string& name = "", int playTimes = -1);
    ArmatureAnimationState* gotoAndPlayByTime(const std::string& name, float time, int playTimes = -1);
    ArmatureAnimationState* gotoAndPlayByFrame(const std::string& name, unsigned frame, int playTimes = -1);
    ArmatureAnimationState* gotoAndPlayByProgress(const std::string& name, float progress, int playTimes = -1);
    ArmatureAnimationState* gotoAndStopByTime(const std::string& name, float time = 0);
    ArmatureAnimationState* gotoAndStopByFrame(const std::string& name, unsigned frame = 0);
    ArmatureAnimationState* gotoAndStopByProgress(const std::string& name, float progress = 0);
    // Stops the named animation (an empty name: whichever plays) where it stands.
    void stop(const std::string& name = "");

    bool isPlaying() const;
    bool isCompleted() const;
    ArmatureAnimationState* getState() const { return m_state.get(); }
    const std::string& getLastAnimationName() const { return m_lastName; }

    void setEventSink(EventSink sink) { m_sink = std::move(sink); }
    void advanceTime(float dt);

private:
    ArmatureAnimationState* start(const std::string& name, double time, int playTimes, bool playing);
    void advanceState(ArmatureAnimationState& state, double dt, std::vector<ArmatureEvent>& out);

    const ArmatureData& m_data;
    float m_frameRate;
    std::unique_ptr<ArmatureAnimationState> m_state;
    std::vector<std::unique_ptr<ArmatureAnimationState>> m_fadingOut;
    std::vector<std::unique_ptr<ArmatureAnimationState>> m_retired;
    std::string m_lastName;
    EventSink m_sink;
    bool m_dispatching = false;
};

}  // namespace engine
