#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeletal/Skeleton.h"
#include "engine/skeletal/TrackEntry.h"

namespace engine {

// Plays animations of one skeleton on numbered tracks (higher tracks are applied later, on top).
//
// - setAnimation replaces what the track plays; addAnimation queues behind the last entry of
//   the track, or plays at once on an empty track. An entry waits its delay, then starts; a
//   queued entry takes over when the entry before it completes (at the end of a loop, for a
//   looping one) and then waits its own delay.
// - Notifications, in order: start when an entry begins to play (after its delay); event when
//   the time of an event key is passed; complete each time the entry reaches its end (every
//   loop); when an entry is replaced, cleared or runs out (completes without loop and without
//   a successor): interrupt (only if it had started), end, dispose.
// - A mix duration crossfades from the replaced animation to the new one.
// - Listeners: the entry's own first, then the state's. They may set or add animations.
class AnimationState {
public:
    using Listener = std::function<void(SkeletonEventType type, TrackEntry* entry, const SkeletonEvent* event)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void setMix(const std::string& from, const std::string& to, float duration);
    float getMix(const std::string& from, const std::string& to) const;
    void setDefaultMix(float duration) { m_defaultMix = duration; }

    // Null (and one log line) when the skeleton has no animation of that name.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* getCurrent(int track) const;

    void setListener(Listener listener) { m_listener = std::move(listener); }

    // Advances every track by dt seconds and delivers the notifications of that time.
    void update(float dt);
    // Writes the animations' current values into the skeleton's pose.
    void apply(Skeleton& skeleton) const;

private:
    struct Shown {
        const SkeletonAnimationData* animation = nullptr;
        double time = 0;
        bool loop = false;
    };
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
        // The animation being mixed out, or the final pose of one that ran out.
        std::optional<Shown> from;
    };
    struct Notification {
        SkeletonEventType type;
        TrackEntry* entry;
        std::optional<SkeletonEvent> event;
    };

    Track& track(int index);
    const SkeletonAnimationData* find(const std::string& name) const;
    void advance(Track& track, double dt);
    // Plays `entry` from `previous` to `now` (track time); false when the entry was replaced
    // or ran out, with the unused time in `leftover`.
    bool play(Track& track, TrackEntry& entry, double previous, double now, double& leftover);
    void replaceCurrent(Track& track, std::unique_ptr<TrackEntry> next);
    void retire(std::unique_ptr<TrackEntry> entry);
    void notify(SkeletonEventType type, TrackEntry* entry, std::optional<SkeletonEvent> event = std::nullopt);
    void drain();
    static void applyAnimation(Skeleton& skeleton, const SkeletonAnimationData& animation, double time, bool loop,
                               float alpha);

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Track> m_tracks;
    std::map<std::pair<std::string, std::string>, float> m_mixes;
    float m_defaultMix = 0;
    Listener m_listener;
    std::deque<Notification> m_notifications;
    std::vector<std::unique_ptr<TrackEntry>> m_retired;
    bool m_draining = false;
};

}  // namespace engine
