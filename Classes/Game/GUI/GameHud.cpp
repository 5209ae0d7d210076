/*
 * Runs the game screen's display: level, score, time bar with its spark and clock, counters, pause
 * and hint buttons. build() finds the parts and leaves them in the menu's state; startBoard()
 * switches them to play and resetTimeBar() back. During play tick() moves the bar and clock from
 * the values in g_logic, which this code reads but doesn't change. A hint lock-out is a clock and
 * a label on the hint button, put there by lockHint() and taken off by stopHintTime().
 */
#include "Game/GUI/GameHud.h"

#include <algorithm>

#include "BaseGUI/BaseLayer.h"
#include "Engine/Adverts/AdBreak.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/User/LastModeStore.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/CircleProgressBar.h"
#include "Game/GUI/LevelShift.h"
#include "Game/GUI/ScreenWidgets.h"
#include "Game/GUI/ShiftIcon.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Utils/Utils.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {
constexpr uint8_t kUnavailableOpacity = 110;
constexpr float kShiftIconSize = 30.0f;
// Left of the board, under the pause button: the settings panel drops on the right.
constexpr float kCountersX = 100.0f;
constexpr float kCountersTopGap = 110.0f;
}  // namespace

GameHud::GameHud() = default;
GameHud::~GameHud() = default;

// The parts are looked up under the background, and raise() later takes some of them out of it, so
// this comes first. The pointers stay good after that move, since the nodes themselves are kept.
void GameHud::build(BaseLayer& screen, engine::Node* background) {
    pauseButton = screen.getButton(kPauseTag, background);
    hintButton = screen.getButton(kHintTag, background);
    levelLabel = screen.getLabel("txtLevel", background);
    scoreLabel = screen.getLabel("txtScore", screen.getControl("imgScore", background));
    setPauseAvailable(false);
    if (hintButton) hintClockPlace = screen.getControl("bgTime", hintButton);

    engine::Node* barFrame = screen.getControl("imgLoadingBar", background);
    timeBar = dynamic_cast<engine::LoadingBar*>(screen.getControl("loadingBar", barFrame));
    timeMarker = screen.getControl("particle", barFrame);
    if (timeMarker) timeMarker->setVisible(false);
    clock.build(timeBar);
    levelBox = screen.getControl("imgLevel", background);
    makeCounters(background);
    // This comes after clock.build(), because switching the controls off also sets the clock to
    // its idle display.
    setGameControlsAvailable(false);
}

void GameHud::makeCounters(engine::Node* background) {
    if (!background) return;
    hintsLeftLabel = ScreenWidgets::outlinedLabel("", 24);
    redealsLeftLabel = ScreenWidgets::outlinedLabel("", 24);
    const float x = kCountersX;
    // Measured down from the top edge: on a background 640 high the hints stand at 530 and the
    // re-deals 34 lower, at 496.
    const float top = background->getContentSize().height - kCountersTopGap;
    if (hintsLeftLabel) {
        hintsLeftLabel->setPosition(x, top);
        background->addChild(hintsLeftLabel);
    }
    if (redealsLeftLabel) {
        redealsLeftLabel->setPosition(x, top - 34);
        background->addChild(redealsLeftLabel);
    }
}

void GameHud::raise(BaseLayer& screen, engine::Node* background) {
    if (!background) return;
    for (const char* name : {"imgLevel", "imgScore", "imgLoadingBar"}) {
        engine::Node* node = screen.getControl(name, background);
        if (!node) continue;
        // The place is worked out while the node still hangs in the background, so it stays put on
        // screen under its new parent. With an unscaled background whose origin is at (100, 50), a
        // node at (20, 30) goes to (120, 80).
        const engine::Vec2 at = screen.convertToNodeSpace(background->convertToWorldSpace(node->getPosition()));
        // Removal drops the old parent's reference; this one keeps the node alive until the screen
        // has taken it. Removing without cleanup leaves its running actions in place.
        engine::RefPtr<engine::Node> keep(node);
        node->removeFromParentAndCleanup(false);
        node->setPosition(at);
        screen.addChild(node, kHudZOrder);
    }
}

// The rules let both counters run below zero (a hint is never refused); the screen shows none left.
void GameHud::updateCounters() {
    // Without the rules the state counts as idle, which hides both counters. They stay up during a
    // pause.
    const int state = g_logic ? g_logic->getGameState() : IDLE;
    const bool shown = g_logic && (state == PLAYING || state == PAUSED);
    if (hintsLeftLabel) {
        hintsLeftLabel->setVisible(shown);
        if (g_logic)
            hintsLeftLabel->setString(ScreenText::get("HINTS_LEFT", "Hints: ") +
                                      ScreenText::number(std::max(g_logic->getNumHint(), 0)));
    }
    if (redealsLeftLabel) {
        redealsLeftLabel->setVisible(shown);
        if (g_logic)
            redealsLeftLabel->setString(ScreenText::get("REDEALS_LEFT", "Re-deals: ") +
                                        ScreenText::number(std::max(g_logic->getNumRefresh(), 0)));
    }
}

void GameHud::setPauseAvailable(bool available) {
    if (!pauseButton) return;
    pauseButton->setEnabled(available);
    // It does nothing in the menu, and looks it.
    pauseButton->setOpacity(available ? 255 : kUnavailableOpacity);
    pauseButton->setColor(available ? engine::Color3B::WHITE : engine::Color3B(150, 150, 150));
}

// The pause button is not touched here; it has its own switch in setPauseAvailable().
void GameHud::setGameControlsAvailable(bool available) {
    const uint8_t opacity = available ? 255 : kUnavailableOpacity;
    if (hintButton) {
        hintButton->setEnabled(available);
        hintButton->setOpacity(opacity);
        hintButton->setColor(available ? engine::Color3B::WHITE : engine::Color3B(150, 150, 150));
    }
    // Only switching off touches the clock, as tick() writes it during play. The badge is hidden
    // but kept, so showShift() can use it again.
    if (!available) clock.showIdle();
    if (shiftIcon) shiftIcon->setVisible(available);
}

// The badge stands in the gap after the level's box; it is drawn anew for each kind.
void GameHud::showShift(int level) {
    if (!levelBox) return;
    const int kind = LevelShift::kind(level);
    // The same kind is shown again instead of being rebuilt; it may have been hidden since the
    // last board.
    if (shiftIcon && shiftIcon->getKind() == kind) {
        shiftIcon->setVisible(true);
        return;
    }
    if (shiftIcon) shiftIcon->removeFromParent();
    shiftIcon = ShiftIcon::create(kind, kShiftIconSize);
    if (!shiftIcon) return;
    const engine::Size box = levelBox->getContentSize();
    // In the box's own coordinates: for a box 120 by 40 the badge goes to x = 120 + 15 + 4 = 139
    // and y = 20. As a child of the box it moves along with it.
    shiftIcon->setPosition(box.width + kShiftIconSize / 2 + 4, box.height / 2);
    levelBox->addChild(shiftIcon);
}

void GameHud::updateScore(int score) {
    if (scoreLabel) scoreLabel->setString(ScreenText::number(score));
}

void GameHud::updateLevel(int level) {
    if (levelLabel) levelLabel->setString(ScreenText::get("LEVEL", "Level: ") + ScreenText::number(level));
}

// With no game on, this shows the saved level and score of one mode; otherwise the running game's.
// g_logic must exist.
void GameHud::showMenuProgress() {
    int mode = g_logic->getGameMode();
    if (g_userInfo && g_logic->getGameState() == IDLE) {
        const int lastMode = LastModeStore::load();
        // The stored mode wins. Without one, level mode is taken only if classic shows no
        // progress: with the game's level at 0 and saved scores of 0 and 250, the mode is 1.
        if (lastMode != LastModeStore::kNone)
            mode = lastMode;
        else if (g_logic->getLevel() <= 0 && g_userInfo->getScore(0) <= 0 && g_userInfo->getScore(1) > 0)
            mode = 1;
        // A mode never played has no level yet: it starts at the first.
        updateLevel(std::max(g_userInfo->getLevel(mode), 1));
        updateScore(g_userInfo->getScore(mode));
        return;
    }
    updateLevel(g_logic->getLevel());
    updateScore(g_logic->getScore());
}

// The rules must already hold the new board's level and score, as both are read here. A lock-out
// left from the last board is removed first.
void GameHud::startBoard() {
    stopHintTime();
    updateLevel(g_logic->getLevel());
    updateScore(g_logic->getScore());
    if (timeBar) timeBar->setPercent(100);
    if (timeMarker) {
        timeMarker->setVisible(true);
        markerAt(1.0f);
    }
    setGameControlsAvailable(true);
    // This follows the switch above, which shows the old badge again; here it is replaced if the
    // new level has another kind.
    showShift(g_logic->getLevel());
}

void GameHud::resetTimeBar() {
    if (timeMarker) timeMarker->setVisible(false);
    if (timeBar) timeBar->setPercent(100);
    setGameControlsAvailable(false);
}

void GameHud::markerAt(float ratio) {
    if (!timeBar || !timeMarker) return;
    const float width = timeBar->getContentSize().width;
    // The bar's position is taken as its middle. For a bar 300 wide at x = 200, a ratio of 1 gives
    // 350, 0.5 gives 200 and 0 gives 50.
    timeMarker->setPositionX(timeBar->getPositionX() - width / 2 + ratio * width);
}

void GameHud::tick(bool playing) {
    // The lock-out only counts down while the game runs, so its clock stands still with it, also
    // under a full-screen ad, which stops this frame loop until it closes.
    if (lockHintClock) {
        if (playing && !AdBreak::isOn())
            lockHintClock->resume();
        else
            lockHintClock->pause();
    }
    // The spark at the end of the time bar burns with the clock and stands still with it.
    if (timeMarker) {
        if (playing)
            timeMarker->resume();
        else
            timeMarker->pause();
    }
    // Everything below reads g_logic, so it must exist while playing is true; the pausing above
    // does without it.
    if (!playing) return;
    const float total = static_cast<float>(g_logic->getCurGameInfo().time);
    // A game without a time limit keeps a full bar.
    const float ratio = total > 0 ? g_logic->getGameTime() / total : 1.0f;
    if (timeBar) timeBar->setPercent(ratio * 100);
    markerAt(ratio);
    // A relaxed game shows the time played even if it has a limit; its bar still follows the
    // ratio.
    if (total > 0 && !g_logic->isRelaxedGame())
        clock.showTimeLeft(g_logic->getGameTime());
    else
        clock.showTimePlayed(g_logic->getPlayedSeconds());
}

// Any earlier lock-out is cleared first, so a second call replaces the clock and label instead of
// stacking new ones on them.
void GameHud::lockHint(int seconds) {
    stopHintTime();
    if (!hintButton) return;
    const engine::Vec2 place =
        hintClockPlace ? hintClockPlace->getPosition()
                       : engine::Vec2(hintButton->getContentSize().width / 2, hintButton->getContentSize().height / 2);
    lockHintClock = CircleProgressBar::create("res/Game/time.png", "res/Game/time2.png");
    if (lockHintClock) {
        lockHintClock->setPosition(place);
        lockHintClock->setOnFinished([this] { hintClockRanOut(); });
        lockHintClock->playDec(static_cast<float>(seconds));
        hintButton->addChild(lockHintClock.get());
    }
    // Added after the clock, so the number is drawn over it. From here on showHintCountdown()
    // keeps it up to date from the rules.
    lockHintLabel = engine::Label::createWithSystemFont(Utils::num2str(seconds), "Arial", 20);
    if (lockHintLabel) {
        lockHintLabel->enableOutline(engine::Color4B::RED, 2);
        lockHintLabel->setTextColor(engine::Color4B::YELLOW);
        lockHintLabel->setPosition(place);
        hintButton->addChild(lockHintLabel);
    }
}

void GameHud::hintClockRanOut() {
    // The rules count the same frame time and free the hint in this frame or the next; until
    // then the label shows 0.
    lockHintClock = nullptr;  // it has taken itself off the button
    if (!lockHintLabel) return;
    // From now on showHintCountdown() leaves the label alone; otherwise the rules' last count
    // could write over the 0.
    lockHintRanOut = true;
    lockHintLabel->setString(Utils::num2str(0));
}

void GameHud::stopHintTime() {
    // Without this reset the next lock-out's label would never count down.
    lockHintRanOut = false;
    if (lockHintClock) {
        // The member is emptied before the clock is stopped and removed, so it never points at a
        // clock on its way out; the local reference keeps the clock alive until the block ends.
        const engine::RefPtr<CircleProgressBar> clock = lockHintClock;
        lockHintClock = nullptr;
        if (clock->isRunning()) clock->stop();
        clock->removeFromParent();
    }
    if (lockHintLabel) {
        lockHintLabel->removeFromParent();
        lockHintLabel = nullptr;
    }
}

// Does nothing without a lock-out, so it may be called at any time; g_logic is read only while a
// label is counting.
void GameHud::showHintCountdown() {
    if (lockHintLabel && !lockHintRanOut) lockHintLabel->setString(Utils::num2str(g_logic->getSecondLockHint()));
}
