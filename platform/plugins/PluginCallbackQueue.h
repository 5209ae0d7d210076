#pragma once
#include <functional>
#include <vector>

namespace engine {
class Scheduler;
}

namespace plugins {

// Delivers a plug-in's callbacks on the main thread, never in the frame that caused them:
// a command's answer arrives in a later frame, as it does from a real service.
// Its owner lives for the whole run (the plug-ins are singletons), so it never unschedules.
class PluginCallbackQueue {
public:
    PluginCallbackQueue() = default;
    PluginCallbackQueue(const PluginCallbackQueue&) = delete;
    PluginCallbackQueue& operator=(const PluginCallbackQueue&) = delete;

    // Main thread only.
    void post(std::function<void()> callback);
    // Drops what has not been delivered yet.
    void clear();
    size_t pending() const { return m_pending.size(); }

private:
    struct Entry {
        unsigned frame;
        std::function<void()> callback;
    };
    void ensureScheduled();
    void deliverDue();

    std::vector<Entry> m_pending;
    engine::Scheduler* m_scheduler = nullptr;
};

}  // namespace plugins
