/*
 * Advances a current entry per track, with a queue behind it, and blends the result into a
 * skeleton's pose. Time and drawing are separate: update moves the clocks and swaps entries, while
 * apply reads that state and writes bones and slots. Notifications are queued while tracks change
 * and are delivered by drain once the change is complete, so listeners can call back into this
 * object. Entries taken off a track are parked in a retired list, because queued notifications and
 * callers still hold raw pointers to them.
 */
#include "engine/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {
// Frame times are sums of 1/60 s steps; a key reached within this much counts as reached.
constexpr double kEpsilon = 1e-6;
// A notification for every key before the first step counts as "passed".
constexpr double kBeforeStart = -1.0;
// Bounds the work of one update when a tiny looping animation meets a huge step.
constexpr double kMaxLoopsPerUpdate = 1000;

// Finds the last key at or before the time, assuming keys sorted by time. It returns 0 also when
// the time lies before the first key, so callers that care must check the key's own time. With
// keys at 0, 0.5 and 1, a time of 0.4999995 already selects index 1.
template <typename Key>
size_t keyAt(const std::vector<Key>& keys, double time) {
    size_t index = 0;
    while (index + 1 < keys.size() && keys[index + 1].time <= time + kEpsilon) ++index;
    return index;
}

template <typename Key>
float fractionTo(const std::vector<Key>& keys, size_t index, double time) {
    if (index + 1 >= keys.size() || keys[index].stepped || time <= keys[index].time) return 0;
    const double span = keys[index + 1].time - keys[index].time;
    return span <= 0 ? 1.0f : static_cast<float>(std::min(1.0, (time - keys[index].time) / span));
}

float mix(float from, float to, float alpha) { return from + (to - from) * alpha; }
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}

AnimationState::~AnimationState() = default;

// The pair is ordered, so a mix from walk to run says nothing about run to walk. Negative
// durations are stored as zero, an immediate switch.
void AnimationState::setMix(const std::string& from, const std::string& to, float duration) {
    m_mixes[{from, to}] = std::max(0.0f, duration);
}

float AnimationState::getMix(const std::string& from, const std::string& to) const {
    auto it = m_mixes.find({from, to});
    return it == m_mixes.end() ? m_defaultMix : it->second;
}

// Growing the vector can move the tracks, so a Track reference must not be used after drain, where
// a listener may start an animation on a higher track.
AnimationState::Track& AnimationState::track(int index) {
    const size_t slot = static_cast<size_t>(std::max(0, index));
    if (slot >= m_tracks.size()) m_tracks.resize(slot + 1);
    return m_tracks[slot];
}

TrackEntry* AnimationState::getCurrent(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_tracks.size()) return nullptr;
    return m_tracks[static_cast<size_t>(index)].current.get();
}

const SkeletonAnimationData* AnimationState::find(const std::string& name) const {
    const SkeletonAnimationData* animation = m_data->findAnimation(name);
    if (!animation) ENGINE_LOG("the skeleton has no animation \"%s\"", name.c_str());
    return animation;
}

TrackEntry* AnimationState::setAnimation(int index, const std::string& name, bool loop) {
    // The name is looked up before the track is touched, so an unknown animation leaves what is
    // playing and queued unchanged.
    const SkeletonAnimationData* animation = find(name);
    if (!animation || index < 0) return nullptr;
    Track& target = track(index);
    std::unique_ptr<TrackEntry> entry(new TrackEntry(index, animation, loop, 0));
    TrackEntry* result = entry.get();
    // The new entry is installed before the queue is emptied and before listeners run, so they see
    // the track in its final state. The returned pointer stays valid even if a listener replaces
    // the entry at once, since retired entries live on until a later update.
    replaceCurrent(target, std::move(entry));
    while (!target.queue.empty()) {
        retire(std::move(target.queue.front()));
        target.queue.pop_front();
    }
    drain();
    return result;
}

TrackEntry* AnimationState::addAnimation(int index, const std::string& name, bool loop, float delay) {
    const SkeletonAnimationData* animation = find(name);
    if (!animation || index < 0) return nullptr;
    Track& target = track(index);
    std::unique_ptr<TrackEntry> entry(new TrackEntry(index, animation, loop, std::max(0.0f, delay)));
    TrackEntry* result = entry.get();
    if (target.current) {
        target.queue.push_back(std::move(entry));
    } else {
        // The track may be empty yet still show the final pose of an animation that ran out; the
        // new entry then crossfades from that pose.
        if (target.from) entry->m_mixDuration = getMix(target.from->animation->name, name);
        target.current = std::move(entry);
    }
    return result;
}

void AnimationState::clearTrack(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_tracks.size()) return;
    Track& target = m_tracks[static_cast<size_t>(index)];
    if (target.current) retire(std::move(target.current));
    while (!target.queue.empty()) {
        retire(std::move(target.queue.front()));
        target.queue.pop_front();
    }
    // Dropping the outgoing pose as well makes apply stop writing anything for this track. The
    // skeleton keeps the values it already has.
    target.from.reset();
    drain();
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < m_tracks.size(); ++i) clearTrack(static_cast<int>(i));
}

void AnimationState::replaceCurrent(Track& target, std::unique_ptr<TrackEntry> next) {
    if (target.current) {
        std::unique_ptr<TrackEntry> old = std::move(target.current);
        // An entry still waiting for its delay has not been shown, so it must not become the
        // source of the mix. The earlier pose in `from`, if there is one, stays in place instead.
        if (old->m_started) target.from = Shown{old->m_animation, old->m_trackTime, old->m_loop};
        retire(std::move(old));
    }
    if (target.from) next->m_mixDuration = getMix(target.from->animation->name, next->getAnimationName());
    next->m_mixTime = 0;
    target.current = std::move(next);
}

// Takes ownership and queues the closing notifications before parking the entry. The notifications
// hold its raw pointer, so it must outlive their delivery.
void AnimationState::retire(std::unique_ptr<TrackEntry> entry) {
    if (entry->m_started) notify(SkeletonEventType::Interrupt, entry.get());
    notify(SkeletonEventType::End, entry.get());
    notify(SkeletonEventType::Dispose, entry.get());
    m_retired.push_back(std::move(entry));
}

void AnimationState::notify(SkeletonEventType type, TrackEntry* entry, std::optional<SkeletonEvent> event) {
    m_notifications.push_back({type, entry, std::move(event)});
}

void AnimationState::drain() {
    // A listener that changes a track gets here again while the outer loop is running. Returning
    // leaves its notifications at the back of the queue, where the outer loop delivers them in
    // order instead of nesting calls.
    if (m_draining) return;
    m_draining = true;
    while (!m_notifications.empty()) {
        Notification notification = std::move(m_notifications.front());
        m_notifications.pop_front();
        TrackEntry* entry = notification.entry;
        entry->m_listeners.notify(notification.type, entry, notification.event ? &*notification.event : nullptr);
        // The listener is copied so that it can call setListener without destroying the function
        // that is being executed.
        if (auto listener = m_listener)
            listener(notification.type, entry, notification.event ? &*notification.event : nullptr);
    }
    m_draining = false;
}

void AnimationState::update(float dt) {
    // Retired entries may be freed only when no delivery is in progress; an update made from a
    // listener would otherwise delete entries that pending notifications still point to.
    if (!m_draining) m_retired.clear();
    const double step = std::max(0.0f, dt);
    for (size_t i = 0; i < m_tracks.size(); ++i) advance(m_tracks[i], step);
    drain();
}

void AnimationState::advance(Track& target, double dt) {
    double remaining = dt;
    // Each pass either returns or hands the rest of the step to the entry that took over.
    for (int pass = 0; pass < 64 && target.current; ++pass) {
        TrackEntry& entry = *target.current;
        double previous = entry.m_trackTime;
        if (!entry.m_started) {
            // The delay uses up part of the step: with 0.2 s of delay left and a step of 0.5 s,
            // the entry starts and plays 0.3 s. Until then the outgoing pose stands still, because
            // its time is advanced further down.
            if (entry.m_delay > remaining + kEpsilon) {
                entry.m_delay -= remaining;
                return;
            }
            remaining = std::max(0.0, remaining - entry.m_delay);
            entry.m_delay = 0;
            entry.m_started = true;
            previous = kBeforeStart;
            notify(SkeletonEventType::Start, &entry);
        }
        // The outgoing animation keeps moving while it is being mixed out. Without a mix it stays
        // at the time where it ended.
        if (target.from && entry.m_mixTime < entry.m_mixDuration) target.from->time += remaining;
        entry.m_mixTime += remaining;
        const double now = std::max(0.0, previous) + remaining;
        double leftover = 0;
        if (play(target, entry, previous, now, leftover)) {
            // Once the mix is complete the old pose has no influence left. With a mix duration of
            // zero this happens in the first step that the entry plays.
            if (target.from && target.current && target.current->m_mixTime + kEpsilon >= target.current->m_mixDuration)
                target.from.reset();
            return;
        }
        // Time beyond the end goes to the successor, so a chain of animations does not lose a
        // fraction of a frame at each join.
        remaining = leftover;
    }
}

bool AnimationState::play(Track& target, TrackEntry& entry, double previous, double now, double& leftover) {
    // Track time keeps growing over the loops and is wrapped only when the pose is computed. That
    // lets events and loop ends be compared on one continuous time line.
    entry.m_trackTime = now;
    const SkeletonAnimationData& animation = *entry.m_animation;
    const double duration = animation.duration;
    // The window excludes its start and includes its end, both shifted by the same tolerance.
    // Adjacent updates therefore meet without a gap or an overlap, and a key on the border is
    // reported once.
    auto passed = [&](double time) { return previous + kEpsilon < time && time <= now + kEpsilon; };
    // Ends the entry at the given track time and promotes the next one from the queue, if there is
    // one. An entry that stops at 1.0 when the time is 1.3 leaves 0.3 s over. The entry is moved
    // to the retired list rather than destroyed, so the caller's reference to it remains usable.
    auto finish = [&](double end) {
        leftover = std::max(0.0, now - end);
        entry.m_trackTime = end;
        std::unique_ptr<TrackEntry> old = std::move(target.current);
        if (!target.queue.empty()) {
            std::unique_ptr<TrackEntry> next = std::move(target.queue.front());
            target.queue.pop_front();
            target.from = Shown{old->m_animation, end, old->m_loop};
            next->m_mixDuration = getMix(old->getAnimationName(), next->getAnimationName());
            next->m_mixTime = 0;
            target.current = std::move(next);
        } else {
            // Without looping, the end time maps to the last frame; a looping pose would wrap
            // round to the first.
            target.from = Shown{old->m_animation, end, false};
        }
        retire(std::move(old));
    };
    auto fireEvents = [&](double loopStart) {
        for (const SkeletonEventKey& key : animation.events) {
            if (!passed(loopStart + key.time)) continue;
            const SkeletonEventData& data = m_data->events[static_cast<size_t>(key.event)];
            notify(SkeletonEventType::Event, &entry,
                   SkeletonEvent{data.name, key.time, key.intValue, key.floatValue, key.stringValue});
        }
    };

    if (duration <= kEpsilon) {
        // A still pose completes once per update.
        if (previous < 0) fireEvents(0);
        notify(SkeletonEventType::Complete, &entry);
        if (!entry.m_loop || !target.queue.empty()) {
            // A still pose takes up no time, so the whole step is left for its successor.
            finish(std::max(0.0, previous));
            return false;
        }
        return true;
    }

    // The search begins one loop early because the tolerance can place a time at a loop border in
    // either neighbour; the window test discards what was reported before. With a duration of 1,
    // going from 0.9 to 1.1 visits loops 0 and 1: an event at 0.95 fires, then completion, then an
    // event at 0.05 of the next loop.
    double first = previous < 0 ? 0 : std::max(0.0, std::floor(previous / duration) - 1);
    const double last = entry.m_loop ? std::floor((now + kEpsilon) / duration) : 0;
    // After a huge step the oldest loops are skipped, and their events and completions are not
    // reported.
    first = std::max(first, last - kMaxLoopsPerUpdate);
    for (double loop = first; loop <= last; ++loop) {
        const double loopStart = loop * duration;
        fireEvents(loopStart);
        const double loopEnd = loopStart + duration;
        if (!passed(loopEnd)) continue;
        notify(SkeletonEventType::Complete, &entry);
        // A looping entry gives way at the first loop end after something was queued, not in the
        // middle of a loop.
        if (!entry.m_loop || !target.queue.empty()) {
            finish(loopEnd);
            return false;
        }
    }
    return true;
}

// Tracks are applied in index order, so a higher one overwrites or blends over what lower ones
// wrote. During a mix the old animation is written at full strength and the new one is blended on
// top: 0.05 s into a mix of 0.2 s, the new one weighs 0.25.
void AnimationState::apply(Skeleton& skeleton) const {
    for (const Track& each : m_tracks) {
        const TrackEntry* entry = each.current.get();
        if (entry && entry->m_started) {
            const float alpha = entry->m_mixDuration > 0
                                    ? static_cast<float>(std::min(1.0, entry->m_mixTime / entry->m_mixDuration))
                                    : 1.0f;
            if (each.from && alpha < 1.0f)
                applyAnimation(skeleton, *each.from->animation, each.from->time, each.from->loop, 1.0f);
            applyAnimation(skeleton, *entry->m_animation, entry->m_trackTime, entry->m_loop, alpha);
        } else if (each.from) {
            applyAnimation(skeleton, *each.from->animation, each.from->time, each.from->loop, 1.0f);
        }
    }
}

void AnimationState::applyAnimation(Skeleton& skeleton, const SkeletonAnimationData& animation, double time, bool loop,
                                    float alpha) {
    const double duration = animation.duration;
    double local = std::min(time, duration);
    if (loop && duration > 0) {
        local = std::fmod(time, duration);
        // A time a hair below the loop end counts as the start of the next loop, matching the
        // point at which completion is reported.
        if (duration - local <= kEpsilon) local = 0;
    }
    const SkeletonData& data = skeleton.data();
    for (const SkeletonBoneTimeline& timeline : animation.bones) {
        const size_t index = keyAt(timeline.keys, local);
        const float fraction = fractionTo(timeline.keys, index, local);
        const SkeletonBoneKey& key = timeline.keys[index];
        // At the last key this is the same key again, so interpolation leaves its value unchanged.
        const SkeletonBoneKey& next = timeline.keys[std::min(index + 1, timeline.keys.size() - 1)];
        const float x = mix(key.x, next.x, fraction);
        const float y = mix(key.y, next.y, fraction);
        Skeleton::Bone& bone = skeleton.bones()[static_cast<size_t>(timeline.bone)];
        const SkeletonBoneData& setup = data.bones[static_cast<size_t>(timeline.bone)];
        // Keys are relative to the setup pose: translation and rotation are added to it, scale
        // multiplies it. With setup x 10, key x 5 and a bone at 10, alpha 0.5 gives 12.5.
        switch (timeline.kind) {
            case SkeletonBoneTimeline::Kind::Translate:
                bone.x = mix(bone.x, setup.x + x, alpha);
                bone.y = mix(bone.y, setup.y + y, alpha);
                break;
            case SkeletonBoneTimeline::Kind::Rotate:
                bone.rotation = mix(bone.rotation, setup.rotation + x, alpha);
                break;
            case SkeletonBoneTimeline::Kind::Scale:
                bone.scaleX = mix(bone.scaleX, setup.scaleX * x, alpha);
                bone.scaleY = mix(bone.scaleY, setup.scaleY * y, alpha);
                break;
        }
    }
    for (const SkeletonSlotTimeline& timeline : animation.slots) {
        Skeleton::Slot& slot = skeleton.slots()[static_cast<size_t>(timeline.slot)];
        // Attachments cannot be blended, so the new animation's picture takes over as soon as its
        // weight is above zero.
        if (!timeline.attachments.empty() && alpha > 0) {
            const SkeletonAttachmentKey& key = timeline.attachments[keyAt(timeline.attachments, local)];
            // Before the first key the slot keeps its attachment; an empty name in a key clears
            // it. Colours differ: there the first key's value applies early.
            if (key.time <= local + kEpsilon)
                slot.attachment = key.name.empty() ? nullptr : data.findAttachment(timeline.slot, key.name);
        }
        if (!timeline.colors.empty()) {
            const size_t index = keyAt(timeline.colors, local);
            const float fraction = fractionTo(timeline.colors, index, local);
            const SkeletonColor& from = timeline.colors[index].color;
            const SkeletonColor& to = timeline.colors[std::min(index + 1, timeline.colors.size() - 1)].color;
            const SkeletonColor target{mix(from.r, to.r, fraction), mix(from.g, to.g, fraction),
                                       mix(from.b, to.b, fraction), mix(from.a, to.a, fraction)};
            slot.color = {mix(slot.color.r, target.r, alpha), mix(slot.color.g, target.g, alpha),
                          mix(slot.color.b, target.b, alpha), mix(slot.color.a, target.a, alpha)};
        }
    }
}

}  // namespace engine
