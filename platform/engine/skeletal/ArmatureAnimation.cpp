/*
 * Plays a single animation at a time over its data and turns elapsed time into a list of events.
 * Starting an animation replaces the state but sends nothing; notifications, including the
 * fade-out of replaced states, go out in the next advanceTime. Each step first collects its events
 * and then passes them to the sink, so listeners may start other animations without disturbing the
 * calculation. Replaced states are kept until a later step because events point to them.
 */
#include "engine/skeletal/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr double kEpsilon = 1e-6;
// Limits the work when a very short animation meets a very large step.
constexpr double kMaxLoopsPerStep = 1000;
}  // namespace

ArmatureAnimation::ArmatureAnimation(const ArmatureData& data, float frameRate)
    : m_data(data), m_frameRate(frameRate > 0 ? frameRate : 24.0f) {}

ArmatureAnimation::~ArmatureAnimation() = default;

bool ArmatureAnimation::hasAnimation(const std::string& name) const { return m_data.findAnimation(name) != nullptr; }

std::vector<std::string> ArmatureAnimation::getAnimationNames() const {
    std::vector<std::string> names;
    for (const ArmatureAnimationData& animation : m_data.animations) names.push_back(animation.name);
    return names;
}

ArmatureAnimationState* ArmatureAnimation::start(const std::string& requested, double time, int playTimes,
                                                 bool playing) {
    std::string name = requested;
    // An empty name repeats the animation started last, or picks the first in the data if none was
    // started.
    if (name.empty())
        name = !m_lastName.empty() ? m_lastName : (m_data.animations.empty() ? "" : m_data.animations[0].name);
    const ArmatureAnimationData* animation = m_data.findAnimation(name);
    if (!animation) {
        ENGINE_LOG("armature %s has no animation \"%s\"", m_data.name.c_str(), name.c_str());
        return nullptr;
    }
    if (m_state) {
        // A state marked as faded in gets fade-out events in the next step. One replaced before
        // its first step goes quietly: if B and then C are started while A is running, A is
        // reported as fading out and B is not mentioned.
        if (m_state->m_fadedIn)
            m_fadingOut.push_back(std::move(m_state));
        else
            m_retired.push_back(std::move(m_state));
    }
    // A negative count takes the animation's own setting, while zero means looping without end.
    const int times = playTimes < 0 ? animation->playTimes : playTimes;
    m_state =
        std::make_unique<ArmatureAnimationState>(*animation, times, std::clamp(time, 0.0, double(animation->duration)));
    m_state->m_playing = playing;
    // Placed without playing: no notifications for it.
    m_state->m_fadedIn = !playing;
    m_lastName = name;
    return m_state.get();
}

ArmatureAnimationState* ArmatureAnimation::play(const std::string& name, int playTimes) {
    return start(name, 0, playTimes, true);
}

ArmatureAnimationState* ArmatureAnimation::gotoAndPlayByTime(const std::string& name, float time, int playTimes) {
    return start(name, time, playTimes, true);
}

ArmatureAnimationState* ArmatureAnimation::gotoAndPlayByFrame(const std::string& name, unsigned frame, int playTimes) {
    // Frames become seconds through the frame rate, so frame 12 at 24 frames per second is 0.5 s.
    // A frame past the end is clamped to the duration in start.
    return start(name, frame / m_frameRate, playTimes, true);
}

ArmatureAnimationState* ArmatureAnimation::gotoAndPlayByProgress(const std::string& name, float progress,
                                                                 int playTimes) {
    const ArmatureAnimationData* animation = m_data.findAnimation(name);
    return start(name, animation ? std::clamp(progress, 0.0f, 1.0f) * animation->duration : 0, playTimes, true);
}

ArmatureAnimationState* ArmatureAnimation::gotoAndStopByTime(const std::string& name, float time) {
    return start(name, time, -1, false);
}

ArmatureAnimationState* ArmatureAnimation::gotoAndStopByFrame(const std::string& name, unsigned frame) {
    return start(name, frame / m_frameRate, -1, false);
}

ArmatureAnimationState* ArmatureAnimation::gotoAndStopByProgress(const std::string& name, float progress) {
    const ArmatureAnimationData* animation = m_data.findAnimation(name);
    return start(name, animation ? std::clamp(progress, 0.0f, 1.0f) * animation->duration : 0, -1, false);
}

void ArmatureAnimation::stop(const std::string& name) {
    // The state and its time are kept, so the armature holds the pose it had reached.
    if (m_state && (name.empty() || name == m_state->getName())) m_state->m_playing = false;
}

bool ArmatureAnimation::isPlaying() const { return m_state && m_state->isPlaying(); }

bool ArmatureAnimation::isCompleted() const { return m_state && m_state->isCompleted(); }

void ArmatureAnimation::advanceTime(float dt) {
    // During dispatch the events still being sent may refer to these states, so a nested step must
    // not free them.
    if (!m_dispatching) m_retired.clear();
    std::vector<ArmatureEvent> out;
    for (auto& old : m_fadingOut) {
        out.push_back({ArmatureEvent::kFadeOut, "", old.get()});
        out.push_back({ArmatureEvent::kFadeOutComplete, "", old.get()});
        m_retired.push_back(std::move(old));
    }
    m_fadingOut.clear();
    if (m_state && m_state->isPlaying()) advanceState(*m_state, std::max(0.0f, dt), out);
    if (!m_sink || out.empty()) return;
    // A listener may play another animation; the states named in `out` stay alive until the next step.
    m_dispatching = true;
    // The copy keeps the function alive if a listener installs a different sink.
    const EventSink sink = m_sink;
    for (const ArmatureEvent& event : out) sink(event);
    m_dispatching = false;
}

// Moves the state on and records what was passed in time order. The first step after a start also
// announces the fade-in and the start, ahead of the frame events.
void ArmatureAnimation::advanceState(ArmatureAnimationState& state, double dt, std::vector<ArmatureEvent>& out) {
    double previous = state.m_time;
    if (!state.m_fadedIn) {
        state.m_fadedIn = true;
        out.push_back({ArmatureEvent::kFadeIn, "", &state});
        out.push_back({ArmatureEvent::kFadeInComplete, "", &state});
        out.push_back({ArmatureEvent::kStart, "", &state});
        previous -= 2 * kEpsilon;  // events on the starting frame count as passed
    }
    const double now = state.m_time + dt;
    const ArmatureAnimationData& animation = state.animation();
    const double duration = animation.duration;
    const bool finite = state.m_playTimes > 0;
    // The start is excluded and the end included, so an event on the border between two steps is
    // reported by just one of them.
    auto passed = [&](double time) { return previous + kEpsilon < time && time <= now + kEpsilon; };
    // Counts a finished loop and returns true when the last requested one is done. The time is
    // then fixed at the loop's end: two plays of a 1 s animation stop at 2.0 even if the step
    // reached 2.3.
    auto endLoop = [&](double loopEnd) {
        ++state.m_currentPlayTimes;
        out.push_back({ArmatureEvent::kLoopComplete, "", &state});
        if (finite && state.m_currentPlayTimes >= state.m_playTimes) {
            out.push_back({ArmatureEvent::kComplete, "", &state});
            state.m_completed = true;
            state.m_time = loopEnd;
            return true;
        }
        return false;
    };

    if (duration <= kEpsilon) {
        // A single still frame: each step is one whole loop.
        for (const ArmatureFrameEvent& event : animation.events)
            out.push_back({ArmatureEvent::kFrameEvent, event.name, &state});
        if (!endLoop(0)) state.m_time = 0;
        return;
    }
    // Starts one loop back so that a border time shifted by the tolerance is not missed; the
    // window test filters out repeats.
    double first = std::max(0.0, std::floor(std::max(0.0, previous) / duration) - 1);
    const double last = std::floor((now + kEpsilon) / duration);
    first = std::max(first, last - kMaxLoopsPerStep);
    for (double loop = first; loop <= last; ++loop) {
        const double loopStart = loop * duration;
        for (const ArmatureFrameEvent& event : animation.events)
            if (passed(loopStart + event.time)) out.push_back({ArmatureEvent::kFrameEvent, event.name, &state});
        // The loop's own events come before its completion. Returning on the final loop keeps
        // events at the start of a further loop from being sent.
        if (passed(loopStart + duration) && endLoop(loopStart + duration)) return;
    }
    state.m_time = now;
}

}  // namespace engine
