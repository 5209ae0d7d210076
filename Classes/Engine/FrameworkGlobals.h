#pragma once
#include <memory>

class BaseLayer;
class GameSound;
class SoundMgr;
class Subject;

// The one game header the framework may include: the globals of framework classes it reaches
// (also declared beside GameClient and GameEngine) and the few facts of the game's state it
// reads, so that it never needs the game's own classes.
extern std::unique_ptr<Subject> g_observers;
extern std::unique_ptr<SoundMgr> g_soundMgr;
extern std::unique_ptr<GameSound> g_gameSound;

class FrameworkGlobals {
public:
    FrameworkGlobals() = delete;

    // The layer manager's main layer; null before the layer manager or its first screen exists.
    static BaseLayer* mainLayer();
    // The player's music and sound switches; off while there is no player data.
    static bool isMusicOn();
    static bool isSoundOn();
    // The player's language; -1 (none chosen) while there is no player data.
    static int gameLanguage();
};
