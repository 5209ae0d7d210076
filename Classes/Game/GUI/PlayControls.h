#pragma once
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
class DrawNode;
class Event;
}  // namespace engine

class GUIGame;
class StatisticsPanel;

// The game screen's extra controls, in a node of their own over it: shuffle and undo buttons
// while a game runs, the relaxed switch and the statistics on the menu, and keyboard play
// (arrows move a cursor over the pieces, Enter chooses, S shuffles, U or Ctrl+Z undoes).
// The screen adds it once and hands it the messages it does not know.
class PlayControls : public engine::Node {
public:
    static constexpr int kZOrder = 460;

    static PlayControls* create(GUIGame* game);
    // The screen messages of these controls; others are ignored.
    void onMessage(int id);
    void update(float dt) override;
    void onKey(engine::EventKeyboard::KeyCode key);

    // -1 until an arrow key is pressed in a game.
    int getCursorCell() const { return cursorCell; }
    bool isCursorShown() const;
    engine::Button* getShuffleButton() const { return shuffleButton; }
    engine::Button* getUndoButton() const { return undoButton; }
    engine::Button* getRelaxedButton() const { return relaxedButton; }
    engine::Button* getStatisticsButton() const { return statisticsButton; }
    engine::Button* getUnsolvableDealsButton() const { return dealsButton; }
    engine::Button* getHowToPlayButton() const { return howToPlayButton; }
    StatisticsPanel* getStatisticsPanel() const { return statisticsPanel; }

protected:
    PlayControls() = default;

private:
    using engine::Node::init;
    bool init(GUIGame* screen);
    engine::Button* makeButton(void (PlayControls::*onClick)());
    void refreshTitles();
    void placeButtons();
    void enableKeys();
    void moveCursor(int dRow, int dCol);
    void chooseAtCursor();
    void drawCursor();
    void shuffle();
    void undo();
    void toggleUnsolvableDeals();
    void showHowToPlay();
    void toggleRelaxed();
    void toggleStatistics();
    void closeStatistics();
    void showBoardAgain();

    GUIGame* game = nullptr;
    engine::Button* shuffleButton = nullptr;
    engine::Button* howToPlayButton = nullptr;
    engine::Button* undoButton = nullptr;
    engine::Button* relaxedButton = nullptr;
    engine::Button* dealsButton = nullptr;
    engine::Button* statisticsButton = nullptr;
    StatisticsPanel* statisticsPanel = nullptr;
    engine::DrawNode* cursor = nullptr;
    int cursorCell = -1;
};
