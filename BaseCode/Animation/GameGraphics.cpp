/*
 * Looks the main layer up again on each update; without one the frame time is dropped.
 */
#include "Animation/GameGraphics.h"

#include "BaseGUI/BaseLayer.h"
#include "Engine/FrameworkGlobals.h"

std::shared_ptr<GameGraphics> GameGraphics::create() { return std::make_shared<GameGraphics>(); }

void GameGraphics::update(float dt) {
    if (BaseLayer* main = FrameworkGlobals::mainLayer()) main->updateByTime(dt);
}
