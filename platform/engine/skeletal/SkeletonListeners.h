#pragma once
#include <functional>

namespace engine {

class TrackEntry;
struct SkeletonEvent;

enum class SkeletonEventType { Start, Interrupt, End, Dispose, Complete, Event };

// One listener for each kind of notification a track entry gives; a track entry and the node
// playing it each keep a set.
struct SkeletonListeners {
    using Listener = std::function<void(TrackEntry* entry)>;
    using EventListener = std::function<void(TrackEntry* entry, const SkeletonEvent& event)>;

    Listener onStart, onInterrupt, onEnd, onDispose, onComplete;
    EventListener onEvent;

    // Calls the listener of that kind when one is set (an event notification only with its event).
    // The listener is called through a copy, so it may replace itself while it runs.
    void notify(SkeletonEventType type, TrackEntry* entry, const SkeletonEvent* event) const;
};

}  // namespace engine
