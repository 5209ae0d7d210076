#pragma once
#include "Game/GUI/ClockReadout.h"
#include "Game/Logic/GameLogic.h"
#include "engine/base/Ref.h"

namespace engine {
class Button;
class Label;
class LoadingBar;
class Node;
class Text;
}  // namespace engine

class BaseLayer;
class CircleProgressBar;
class ShiftIcon;

// The game screen's bar of figures: level with a badge of the level's shift, score, the time
// bar with its marker and its time in words, the hint button with its lock-out clock, the pause
// button and the hints and re-deals left. On the menu the bar's game parts are dimmed and inert.
class GameHud {
public:
    // Above the pieces and the match path: the score box, the level and the time bar.
    static constexpr int kHudZOrder = 450;
    // The buttons' tags in the screen file.
    static constexpr int kPauseTag = 1;
    static constexpr int kHintTag = 6;

    // Both where the lock-out clock's type is known.
    GameHud();
    ~GameHud();
    GameHud(const GameHud&) = delete;
    GameHud& operator=(const GameHud&) = delete;

    // Finds the HUD's controls under the screen file's background.
    void build(BaseLayer& screen, engine::Node* background);
    // A match path through the top corridor runs under the score box and the time bar.
    void raise(BaseLayer& screen, engine::Node* background);

    void updateScore(int score);
    void updateLevel(int level);
    // The menu shows what the player has kept of the last mode played (classic before any).
    void showMenuProgress();
    // Level, score and a full time bar with its marker at the end, for a new board.
    void startBoard();
    // Back on the menu: a full time bar without its marker.
    void resetTimeBar();
    // The clock, the marker and the lock-out follow the game's time; `playing` while it runs.
    void tick(bool playing);
    void updateCounters();
    void setPauseAvailable(bool available);
    // The hint button and the time bar do nothing on the menu, and look it.
    void setGameControlsAvailable(bool available);
    // The badge beside the level shows how this level's pieces shift.
    void showShift(int level);

    // The hint's clock over the bulb, for the rest's seconds (a resumed game's rest may be shorter).
    void lockHint(int seconds = GameLogic::kHintLockSeconds);
    void stopHintTime();
    void hintClockRanOut();
    void showHintCountdown();

    engine::Button* getPauseButton() const { return pauseButton; }
    engine::Button* getHintButton() const { return hintButton; }
    engine::Text* getScoreLabel() const { return scoreLabel; }
    engine::Text* getLevelLabel() const { return levelLabel; }
    engine::Label* getLockHintLabel() const { return lockHintLabel; }
    CircleProgressBar* getLockHintClock() const { return lockHintClock.get(); }
    engine::Label* getHintsLeftLabel() const { return hintsLeftLabel; }
    engine::Label* getRedealsLeftLabel() const { return redealsLeftLabel; }
    engine::LoadingBar* getTimeBar() const { return timeBar; }
    engine::Node* getTimeMarker() const { return timeMarker; }
    const ClockReadout& getClock() const { return clock; }
    // Null until the first board.
    ShiftIcon* getShiftIcon() const { return shiftIcon; }

private:
    void makeCounters(engine::Node* background);
    void markerAt(float ratio);

    engine::Button* pauseButton = nullptr;
    engine::Button* hintButton = nullptr;
    engine::Node* hintClockPlace = nullptr;
    engine::Text* scoreLabel = nullptr;
    engine::Text* levelLabel = nullptr;
    engine::Label* lockHintLabel = nullptr;
    engine::RefPtr<CircleProgressBar> lockHintClock;
    bool lockHintRanOut = false;
    engine::Label* hintsLeftLabel = nullptr;
    engine::Label* redealsLeftLabel = nullptr;
    engine::LoadingBar* timeBar = nullptr;
    engine::Node* timeMarker = nullptr;
    ClockReadout clock;
    engine::Node* levelBox = nullptr;
    ShiftIcon* shiftIcon = nullptr;
};
