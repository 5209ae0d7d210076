#pragma once
#include <memory>

#include "engine/base/Ref.h"

class GameLogic;
class GameSound;
class LayerMgr;
class UserInfo;

// The frame-loop object: the engine's scheduler calls update every 1/60 s.
class GameClient : public engine::Ref {
public:
    static constexpr float kUpdateInterval = 1.0f / 60.0f;
    static constexpr const char* kUpdateKey = "GameClient::update";

    static std::unique_ptr<GameClient> create();
    ~GameClient() override;

    // The second half of the launch: decryption, screen kept on, bootstrap, the first scene.
    bool applicationDidFinishLaunching();
    // Bootstraps the framework and schedules update.
    void init();
    // One frame: network, message queue, processes, game clock, then the current screen.
    void update(float dt);

private:
    GameClient() = default;
};

// The framework globals beside the frame loop; each owns the single instance of its class.
extern std::unique_ptr<GameClient> g_game;
extern std::unique_ptr<GameSound> g_gameSound;
extern std::unique_ptr<LayerMgr> g_layerMgr;
extern std::unique_ptr<UserInfo> g_userInfo;
extern std::unique_ptr<GameLogic> g_logic;
