#pragma once
#include <string>

namespace engine {
class DrawNode;
class Label;
class LoadingBar;
}  // namespace engine

// What the time bar says in words: the time left as "m:ss" on the bar, the bar turned a warning
// colour in the last seconds with a soft tick each second at the very end, and in a relaxed
// game the time played instead. On the menu the bar is dimmed and says nothing.
class ClockReadout {
public:
    static constexpr float kWarningSeconds = 20.0f;
    static constexpr int kTickSeconds = 10;
    static constexpr const char* kTickSound = "sound/ButtonClick.mp3";

    // Puts the label and the warning fill on the bar.
    void build(engine::LoadingBar* bar);
    // During a timed game, every frame it runs.
    void showTimeLeft(float secondsLeft);
    // During a relaxed game.
    void showTimePlayed(float secondsPlayed);
    // On the menu: nothing to read, nothing to press.
    void showIdle();

    engine::Label* getLabel() const { return label; }
    bool isWarning() const;
    // Ticks played since build, for the window's player and tests.
    int getTicks() const { return ticks; }
    // "m:ss", whole seconds rounded up for the time left (it reads 0:00 only when it has run
    // out) and down for the time played.
    static std::string minutesSeconds(float seconds, bool roundUp);

private:
    void setText(const std::string& text);
    void drawWarning(float percent);

    engine::LoadingBar* bar = nullptr;
    engine::Label* label = nullptr;
    engine::DrawNode* warningFill = nullptr;
    int lastTickSecond = -1;
    int ticks = 0;
};
