#include "Animation/GameGraphics.h"

#include "BaseGUI/BaseLayer.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"

std::shared_ptr<GameGraphics> GameGraphics::create() { return std::make_shared<GameGraphics>(); }

void GameGraphics::update(float dt) {
    if (!g_layerMgr) return;
    if (BaseLayer* main = g_layerMgr->getMainLayer()) main->updateByTime(dt);
}
