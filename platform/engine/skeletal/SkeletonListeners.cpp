/*
 * Picks the callback that matches a notification's kind and calls it with the entry; the event
 * kind returns early because its callback also needs the event.
 */
#include "engine/skeletal/SkeletonListeners.h"

namespace engine {

void SkeletonListeners::notify(SkeletonEventType type, TrackEntry* entry, const SkeletonEvent* event) const {
    Listener listener;
    switch (type) {
        case SkeletonEventType::Start: listener = onStart; break;
        case SkeletonEventType::Interrupt: listener = onInterrupt; break;
        case SkeletonEventType::End: listener = onEnd; break;
        case SkeletonEventType::Dispose: listener = onDispose; break;
        case SkeletonEventType::Complete: listener = onComplete; break;
        case SkeletonEventType::Event:
            if (EventListener copy = onEvent; copy && event) copy(entry, *event);
            return;
    }
    // Still empty if no listener is set for this kind, and calling an empty std::function would
    // throw.
    if (listener) listener(entry);
}

}  // namespace engine
