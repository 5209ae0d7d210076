#pragma once
#include <chrono>
#include <thread>

// How long a test waits for something the other side of a real socket does. Generous: it is
// only reached when the awaited event never comes.
inline constexpr std::chrono::milliseconds kWaitLimit{60000};

// Polls condition until it holds or the wait limit passes; returns its last value.
template <typename Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
