#include "plugins/PluginCallbackQueue.h"

#include "engine/base/Director.h"

namespace plugins {
namespace {
constexpr const char* kScheduleKey = "plugins.callbacks";
}

void PluginCallbackQueue::post(std::function<void()> callback) {
    m_pending.push_back({engine::Director::getInstance()->getTotalFrames(), std::move(callback)});
    ensureScheduled();
}

void PluginCallbackQueue::clear() { m_pending.clear(); }

void PluginCallbackQueue::ensureScheduled() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // A new director (tests make one per case) has a scheduler of its own.
    if (m_scheduler == scheduler && scheduler->isScheduled(kScheduleKey, this)) return;
    m_scheduler = scheduler;
    scheduler->schedule([this](float) { deliverDue(); }, this, 0.0f, false, kScheduleKey);
}

void PluginCallbackQueue::deliverDue() {
    const unsigned frame = engine::Director::getInstance()->getTotalFrames();
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (Entry& entry : m_pending) (entry.frame < frame ? due : later).push_back(std::move(entry));
    m_pending = std::move(later);
    // Callbacks may post again; those entries carry this frame and wait for the next one.
    for (Entry& entry : due) entry.callback();
}

}  // namespace plugins
