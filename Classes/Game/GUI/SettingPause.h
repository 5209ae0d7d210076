#pragma once

class BoardView;
class SettingDrop;

// The settings panel's hold on a game: dropping the panel in a game being played pauses it, and
// putting the panel up lets the game go on. The panel goes up by itself when a panel or dialog
// opens over the screen, or when the screen moves on between the menu, a game and a game that
// has ended.
class SettingPause {
public:
    SettingPause(SettingDrop& drop, const BoardView& board) : drop(drop), board(board) {}

    // The gear: the panel goes down, or up when it is down.
    void toggle(bool screenCovered);
    // Puts the panel up. A panel or dialog lying over the screen resumes the game itself when
    // it closes, so the game goes on here only when nothing does.
    void close(bool screenCovered);
    // Every frame: up when something came over the screen or the screen moved on.
    void watch(bool screenCovered);
    // While the panel holds a game paused, a press elsewhere only puts it up.
    bool holdsGame() const { return pausedGame; }

private:
    enum class Phase { Menu, Game, Ended };
    Phase phase() const;

    SettingDrop& drop;
    const BoardView& board;
    bool pausedGame = false;
    Phase openedIn = Phase::Menu;
};
