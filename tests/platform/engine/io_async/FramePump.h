#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "engine/base/Director.h"

// Runs frames until the condition holds, for work that finishes on another thread. The
// deadline only guards against a hang; no test depends on how long the work takes.
inline bool pumpFramesUntil(const std::function<bool()>& done,
                            std::chrono::seconds deadline = std::chrono::seconds(20)) {
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        engine::Director::getInstance()->drawScene();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
