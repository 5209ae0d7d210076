#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

class AnimationMgr;
class HandlerMessage;
class IceNetwork;
class ProcessHandler;
class SoundMgr;
class Subject;

// The bootstrap: creates the framework globals in their fixed order. Never instantiated.
class GameEngine {
public:
    GameEngine() = delete;

    static void init();
    // Starts or restarts the network client and installs the game's packet listener.
    static void connectServer(const std::string& host, const std::string& port);
    // Releases every framework global: the frame loop first, then the rest in reverse order of
    // creation. The native entry calls it when the run ends; tests call it to start afresh.
    static void release();
};

// The framework globals created by GameEngine::init; each owns the single instance of its class.
extern std::unique_ptr<Subject> g_observers;
extern std::unique_ptr<HandlerMessage> g_handlerMsg;
extern std::unique_ptr<SoundMgr> g_soundMgr;
extern std::unique_ptr<IceNetwork> g_network;
extern std::unique_ptr<ProcessHandler> g_processHandler;
extern std::unique_ptr<AnimationMgr> g_animationMgr;

// The skeletal animations registered at start-up: name, skeleton data file, texture atlas file.
extern const std::vector<std::array<std::string, 3>> resource;
