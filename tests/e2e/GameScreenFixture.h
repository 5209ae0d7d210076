#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/AppEntry.h"
#include "TempDir.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Node.h"
#include "plugins/ads/AdScreenPresenter.h"

class GUIGame;
class Piece;

namespace engine {
class SilentAudioEngine;
class Widget;
}  // namespace engine

// The first panel of the type lying on a screen, or null.
template <typename Panel>
Panel* panelOn(const engine::Node* screen) {
    if (!screen) return nullptr;
    for (engine::Node* child : screen->getChildren())
        if (auto* panel = dynamic_cast<Panel*>(child)) return panel;
    return nullptr;
}
// The player's document as the game stored it.
std::string storedData();
// The words of the toast on the stage, "" while none shows.
std::string toastText();
// A node's drawn rectangle on the screen (the layer's units).
engine::Rect screenBox(const engine::Node* node);

// The whole game launched in-process on the headless backend (fixed 1/60 s frames, silent
// audio, the built assets, a fresh writable folder), with the game screen on stage. Tests play
// it through touches and keys, as a person would, and read the screen and the rules.
class GameScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Launches (again, keeping the writable folder) and brings the game screen in.
    void launch();
    void shutDown();

    void frames(int n);
    void seconds(float s);
    // Runs frames until the condition holds; false after `limit` seconds.
    template <typename Condition>
    bool runUntil(Condition condition, float limit = 10.0f) {
        for (int i = 0, n = static_cast<int>(limit * 60); i < n; ++i) {
            if (condition()) return true;
            frames(1);
        }
        return condition();
    }

    void touchDown(const engine::Vec2& world);
    void touchUp(const engine::Vec2& world);
    // Down, two frames, up.
    void tap(const engine::Vec2& world);
    void tapWidget(engine::Widget* widget);
    void tapCell(int cellId);
    void backKey();
    // Leaves the game shown through its question, answered by Enter, and waits for the menu.
    void leaveGame();
    // Presses and releases a key as the window passes it on.
    void key(engine::EventKeyboard::KeyCode code);
    // Stores the language (0 Vietnamese, 1 English) and launches again, as a player who chose it.
    void relaunchInLanguage(int languageGame);
    // Launches again with the ad stand-ins on or off (the desktop's default is off).
    void relaunchWithAds(bool on);

    GUIGame* game() const;
    // The first panel of the type lying on the game screen, or null.
    template <typename Panel>
    Panel* panel() const {
        return panelOn<Panel>(gameScreen());
    }
    // Starts a mode from the menu (0 classic, 1 level) and waits until the pieces have landed.
    void startMode(int mode);
    // A visible view, or null.
    Piece* view(int cellId) const;
    std::vector<int> selectedCells() const;
    // Two cells that can be matched now, and two that cannot (different pictures).
    std::pair<int, int> matchablePair() const;
    std::pair<int, int> unmatchablePair() const;
    // A cell of the corridor ring (always empty).
    int corridorCell() const;
    engine::Vec2 worldOf(int cellId) const;
    // Taps a matchable pair and waits until it is drawn away and the board is checked.
    void playPair();
    // Puts a board of rows x cols with the given inner rows (top first, from column 2) in
    // place of the deal and lets the screen build its views again.
    void replaceBoard(int rows, int cols, const std::vector<std::vector<int>>& innerRows);
    // Waits for a full-screen advertisement to close by itself.
    void waitForAdverts();
    // The dialog lying on top of the running scene, or null.
    engine::Node* topDialog() const;
    // Effects played since the last clear, by file.
    std::vector<std::string> effectsPlayed() const;
    void clearSounds();
    bool musicPlaying() const;

    TempDir writable;
    std::unique_ptr<AppEntry> app;
    std::unique_ptr<plugins::AdScreenPresenter> adScreen;
    engine::SilentAudioEngine* audio = nullptr;
    // The stand-ins are on unless a test turns them off.
    bool adsOn = true;
    // As a player who has seen the how-to-play page (it opens by itself over a first game).
    bool howToPlaySeen = true;
    // As a player who has given a name for the score table (asked after a first result there).
    bool playerNamed = true;
    static constexpr const char* kPlayerName = "Tester";

private:
    const engine::Node* gameScreen() const;
};
