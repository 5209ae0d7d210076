#pragma once
#include <memory>

class GameLogic;
class LayerMgr;

// The framework globals the game's screens reach most.
extern std::unique_ptr<LayerMgr> g_layerMgr;
extern std::unique_ptr<GameLogic> g_logic;
