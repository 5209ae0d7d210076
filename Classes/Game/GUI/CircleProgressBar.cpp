/*
 * Draws a radial countdown from a background picture and a timer sprite laid over it. playDec()
 * sets the shared time fields and schedules updateDec(), which takes off the elapsed time and
 * turns what is left into a percentage. At zero finish() ends the schedule, leaves the parent and
 * calls the callback, whereas stop() alone calls nothing.
 */
#include "Game/GUI/CircleProgressBar.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kUpdateKey = "CircleProgressBar.updateDec";
}

CircleProgressBar* CircleProgressBar::create(const std::string& backgroundFile, const std::string& barFile) {
    auto* bar = new CircleProgressBar();
    return engine::autoreleaseIfInitialised(bar, bar->initWithFiles(backgroundFile, barFile));
}

bool CircleProgressBar::initWithFiles(const std::string& backgroundFile, const std::string& barFile) {
    if (!engine::Node::init()) return false;
    if (engine::Sprite* background = engine::Sprite::create(backgroundFile)) addChild(background);
    // Without its picture the timer still counts; it only shows nothing.
    engine::Sprite* face = engine::Sprite::create(barFile);
    timer = engine::ProgressTimer::create(face ? face : engine::Sprite::create());
    timer->setType(engine::ProgressTimer::Type::RADIAL);
    addChild(timer);
    return true;
}

void CircleProgressBar::playDec(float seconds) {
    if (running) return;
    totalTime = timeLeft = seconds;
    running = true;
    timer->setMidpoint({0.5f, 0.5f});
    timer->setReverseDirection(true);
    timer->setPercentage(100.0f);
    schedule([this](float dt) { updateDec(dt); }, kUpdateInterval, kUpdateKey);
}

void CircleProgressBar::updateDec(float dt) {
    if (!running) return;
    timeLeft -= dt;
    // With 3 of 12 seconds left this gives 25 percent. A total of zero or less gives 0, so the
    // countdown ends at its first update.
    timer->setPercentage(totalTime > 0.0f ? timeLeft / totalTime * 100.0f : 0.0f);
    if (timer->getPercentage() <= 0.0f) finish();
}

void CircleProgressBar::stop() {
    running = false;
    unschedule(kUpdateKey);
}

void CircleProgressBar::finish() {
    // The parent may hold the last reference; the callback must still find this node alive.
    engine::RefPtr<CircleProgressBar> keepAlive(this);
    stop();
    removeFromParent();
    if (onFinished) {
        // The copy stays intact even if the callback replaces onFinished while it runs.
        std::function<void()> callback = onFinished;
        callback();
    }
}
