#pragma once
#include "engine/input/EventKeyboard.h"

namespace engine {
class Event;
}

class GUIGame;

// The game screen's own keys. In the menu they go to the menu. In a game P or Space pauses, H
// asks for a hint, F5 plays the level again from its deal and N deals a new board; the right
// button takes back a choice or, with nothing chosen, marks every piece of the picture under it
// for a moment. None of them reach the screen while a panel, a dialog or an ad lies over it.
class GameKeys {
public:
    explicit GameKeys(GUIGame& screen) : screen(screen) {}

    void onKey(engine::EventKeyboard::KeyCode key, engine::Event* event);

private:
    void onPlayKey(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void onRightClick(engine::Event* event);
    void markPictureUnder(engine::Event* event);

    GUIGame& screen;
};
