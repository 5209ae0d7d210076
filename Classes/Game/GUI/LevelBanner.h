#pragma once
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class BoardView;
class GameHud;
class PlayControls;

// When a board is dealt, the strip naming its level and how its pieces move (ShiftBanner). It
// waits while a page or panel lies over the new board (the first game's how-to-play), then comes
// in a free room beside the board.
class LevelBanner {
public:
    // Over the pieces and the HUD, under the panels.
    static constexpr int kZOrder = 470;

    LevelBanner(engine::Node& screen, const BoardView& board, const GameHud& hud)
        : screen(screen), board(board), hud(hud) {}
    // The controls whose band the banner may share, once they are made.
    void setControls(const PlayControls* playControls) { controls = playControls; }

    // A board of this level was dealt.
    void await(int level) { pendingLevel = level; }
    // Shows the waiting banner, unless something lies over the screen.
    void showWhenUncovered(bool screenCovered);
    // The level whose banner waits, 0 for none.
    int getPendingLevel() const { return pendingLevel; }
    // The room the banner is centred in, in the screen's space.
    engine::Rect room() const;

private:
    engine::Rect screenBox(const engine::Node* node) const;

    engine::Node& screen;
    const BoardView& board;
    const GameHud& hud;
    const PlayControls* controls = nullptr;
    int pendingLevel = 0;
};
