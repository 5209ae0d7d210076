#pragma once
#include "Common/Toast.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
class Event;
}  // namespace engine

class GUIGame;

// The game screen's extra controls, in a node of their own over it: shuffle and undo buttons
// while a game runs, the hint button's question, and keyboard play (arrows move the board's
// cursor over the pieces, Enter chooses, S shuffles, U or Ctrl+Z undoes).
// The screen adds it once and hands it the messages it does not know.
class PlayControls : public engine::Node {
public:
    static constexpr int kZOrder = 460;

    static PlayControls* create(GUIGame* game);
    // The screen messages of these controls; others are ignored.
    void onMessage(int id);
    void update(float dt) override;
    void onKey(engine::EventKeyboard::KeyCode key);
    // The hint button: asks first when the hint would bring an advertisement.
    void askForHint();

    engine::Button* getShuffleButton() const { return shuffleButton; }
    engine::Button* getUndoButton() const { return undoButton; }

protected:
    PlayControls() = default;

private:
    using engine::Node::init;
    bool init(GUIGame* screen);
    engine::Button* makeButton(void (PlayControls::*onClick)());
    void refreshTitles();
    void placeButtons();
    void placeButton(engine::Button* button, const engine::Vec2& corner, float scale);
    void enableKeys();
    void chooseAtCursor();
    void showHintRest();
    void dropHintRestUnderPanel();
    void shuffle();
    void undo();
    void showBoardAgain();

    GUIGame* game = nullptr;
    engine::Button* shuffleButton = nullptr;
    engine::Button* undoButton = nullptr;
    engine::RefPtr<Toast> hintRestToast;
};
