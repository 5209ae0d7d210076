#pragma once
#include <chrono>

namespace engine {

// Where the director takes each frame's time from.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since the previous call (the first call after reset() gives 0 for the real clock).
    virtual double nextFrameDelta() = 0;
    virtual void reset() {}
};

// Wall-clock frame time.
class RealFrameClock : public FrameClock {
public:
    double nextFrameDelta() override;
    void reset() override { m_started = false; }

private:
    bool m_started = false;
    std::chrono::steady_clock::time_point m_last;
};

// Every frame lasts exactly the same: headless runs and tests advance in known steps.
class FixedStepFrameClock : public FrameClock {
public:
    explicit FixedStepFrameClock(double step = 1.0 / 60.0) : m_step(step) {}
    double nextFrameDelta() override { return m_step; }
    double step() const { return m_step; }

private:
    double m_step;
};

}  // namespace engine
