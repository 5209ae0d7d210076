#include "Engine/GameClient.h"

#include "Engine/GUI/LayerMgr.h"
#include "Game/Logic/GameLogic.h"

std::unique_ptr<LayerMgr> g_layerMgr;
std::unique_ptr<GameLogic> g_logic;
