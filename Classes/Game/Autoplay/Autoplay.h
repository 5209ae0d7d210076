#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/Geometry.h"

class GUIGame;
class Piece;

namespace engine {
class Node;
class Widget;
}  // namespace engine

// A built-in player for demonstrations and end-to-end runs. It looks at the screen as a person
// would and taps through the engine's touch events at a human pace: it picks a mode in the menu,
// taps matchable pairs (found with the game's own pair search), now and then asks for a hint,
// confirms the hint question, waits for advertisements to close, and starts the next game from
// the result panel, changing modes every few games.
class Autoplay {
public:
    static constexpr float kTapInterval = 0.5f;
    static constexpr int kHoldFrames = 3;
    static constexpr int kGamesPerMode = 2;
    static constexpr int kTouchId = 7;

    struct Stats {
        int taps = 0;
        int pairsTapped = 0;
        int hints = 0;
        int gamesStarted = 0;
        int results = 0;
        int classicGames = 0;
        int levelGames = 0;
    };

    explicit Autoplay(std::uint64_t seed);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Plays from the next frame on, until destroyed (before the director goes).
    void start();
    const Stats& getStats() const { return m_stats; }

private:
    void step(float dt);
    void act();
    bool settled(engine::Node* node) const;
    void tap(const engine::Vec2& worldPoint);
    void tapWidget(engine::Widget* widget);
    bool handleOverlays(GUIGame* game);
    void pickMode(GUIGame* game);
    void playMove(GUIGame* game);
    Piece* viewOf(GUIGame* game, int cellId) const;
    static bool boardShown(GUIGame* game);
    static bool advertShowing();

    std::mt19937_64 m_random;
    Stats m_stats;
    float m_wait = 1.0f;
    int m_holdFrames = -1;
    engine::Vec2 m_holdAt;
    int m_pendingCell = -1;
    int m_pairsUntilHint = 10;
    int m_nextMode = 1;
    int m_gamesInMode = 0;
    bool m_inGame = false;
};
