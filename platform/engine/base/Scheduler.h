#pragma once
#include <climits>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Per-frame and interval callbacks, each owned by a target (any address) and a key.
// Also runs functions handed over from other threads, once per frame, on the main thread.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // Calls callback every `interval` seconds (0: every frame), `repeat` more times after the
    // first call (kRepeatForever: without end), the first call after `delay` seconds.
    // Scheduling the same key for the same target again replaces the interval.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe; the function runs during the next update on the main thread.
    void performFunctionInMainThread(std::function<void()> function);
    size_t pendingMainThreadFunctions() const;

    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // Advances every timer by dt, then runs the functions handed over from other threads.
    void update(float dt);

private:
    struct Timer {
        Callback callback;
        const void* target = nullptr;
        std::string key;
        float interval = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        unsigned repeat = kRepeatForever;
        unsigned timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
    };
    void tick(Timer& timer, float dt);
    void runMainThreadFunctions();
    Timer* find(const std::string& key, const void* target);
    const Timer* find(const std::string& key, const void* target) const;

    std::deque<Timer> m_timers;
    std::vector<const void*> m_pausedTargets;
    float m_timeScale = 1.0f;
    bool m_updating = false;

    mutable std::mutex m_functionsMutex;
    std::vector<std::function<void()>> m_functions;
};

}  // namespace engine
