#pragma once
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class ProgressTimer;
}

// A small radial countdown: a disc whose coloured face is swept away as the time runs out.
// At the end it takes itself off its parent and calls the finish callback.
class CircleProgressBar : public engine::Node {
public:
    static constexpr float kUpdateInterval = 0.01f;

    static CircleProgressBar* create(const std::string& backgroundFile, const std::string& barFile);
    bool initWithFiles(const std::string& backgroundFile, const std::string& barFile);

    void setOnFinished(std::function<void()> callback) { onFinished = std::move(callback); }
    // Starts counting down from seconds; ignored while running.
    void playDec(float seconds);
    void updateDec(float dt);
    void stop();

    bool isRunning() const { return running; }
    float getTotalTime() const { return totalTime; }
    float getTimeLeft() const { return timeLeft; }
    engine::ProgressTimer* getTimer() const { return timer; }

protected:
    CircleProgressBar() = default;

private:
    void finish();

    engine::ProgressTimer* timer = nullptr;
    float totalTime = 0.0f;
    float timeLeft = 0.0f;
    std::function<void()> onFinished;
    bool running = false;
};
