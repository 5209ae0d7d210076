#pragma once
#include <functional>
#include <vector>

namespace engine {
class Scheduler;
}

namespace plugins {

// Callbacks a service answers after a while, on the main thread, counted in frame time (so a
// headless run and a test see the same answers as a person). Even a delay of 0 waits for a
// later frame. The owner lives for the whole run (the plug-ins are singletons).
class DelayedCallbacks {
public:
    using Id = unsigned long long;

    DelayedCallbacks() = default;
    DelayedCallbacks(const DelayedCallbacks&) = delete;
    DelayedCallbacks& operator=(const DelayedCallbacks&) = delete;

    // Main thread only.
    Id post(float delaySeconds, std::function<void()> callback);
    void cancel(Id id);
    void clear();
    bool isPending(Id id) const;
    size_t pending() const { return m_pending.size(); }

private:
    struct Entry {
        Id id;
        unsigned frame;
        float remaining;
        std::function<void()> callback;
    };
    void ensureScheduled();
    void advance(float dt);

    std::vector<Entry> m_pending;
    engine::Scheduler* m_scheduler = nullptr;
    Id m_nextId = 1;
};

}  // namespace plugins
